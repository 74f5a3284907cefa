/*
 * Holds the balances in a map that Init fills from the save. Set, increment and reduce all end in
 * Store, which updates the map, then the save, then announces. Purchase makes its own writes
 * instead, because the grant has to run between the new balance and the commit. Init has to run
 * first: it finds the store and loads the counts. Without a store the balances still work, in
 * memory only.
 */
#include "game/economy/CurrencyManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/CurrencyPanelUI.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"

ENGINE_COMPONENT(CurrencyManager)

namespace {
constexpr int32_t DEVELOPER_GIFT_KEY = 'c';  // SDL key codes of letters are their lower-case characters
}

void CurrencyManager::Fields(engine::FieldVisitor& f) {
    f("m_CoinsUI", m_CoinsUI);
    f("m_DefaultCurrency", m_DefaultCurrency);
}

// The key contains the enum member's name, so renaming a member makes its saved balance
// unreachable. A value without a name uses its number.
std::string CurrencyManager::GetDBKey(Currency currency) {
    const std::string* name = engine::EnumName(currency);
    return std::string(KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT) +
           (name ? *name : std::to_string(static_cast<int>(currency)));
}

void CurrencyManager::Init() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        m_DBManager = sdk->GetManager<Vexlo::Tech::DBManager>();
    // Cleared so that a repeated Init rebuilds the counts from the store and keeps no old entry.
    m_CurrencyToCountDict.clear();
    for (const auto& [name, currency] : engine::EnumTraits<Currency>::Entries())
        m_CurrencyToCountDict[currency] = m_DBManager ? m_DBManager->GetPayload(GetDBKey(currency), 0) : 0;
    // Writes the text directly instead of through Announce, so loading raises no OnCurrencyUpdated
    // and logs no change.
    WriteCounterText(m_DefaultCurrency, GetCurrencyCount(m_DefaultCurrency));
}

void CurrencyManager::Update() {
    auto* input = engine::Runtime::Get().GetSubsystem<engine::InputSystem>();
    if (input && input->KeyPressedThisFrame(DEVELOPER_GIFT_KEY))
        IncrementCurrencyCountBy(m_DefaultCurrency, DEVELOPER_COIN_GIFT);
}

int CurrencyManager::GetCurrencyCount(Currency currency) const {
    // find is used so that asking for an unknown currency adds no entry to the map; it reads as 0.
    auto it = m_CurrencyToCountDict.find(currency);
    return it == m_CurrencyToCountDict.end() ? 0 : it->second;
}

void CurrencyManager::SetCurrencyCount(Currency currency, int value) {
    Store(currency, value);
}

void CurrencyManager::IncrementCurrencyCountBy(Currency currency, int value) {
    // Widened before the addition: 2,000,000,000 + 500,000,000 does not fit an int, but as long
    // long it reaches Store intact and is capped there at 2,147,483,647.
    Store(currency, static_cast<long long>(GetCurrencyCount(currency)) + value);
}

void CurrencyManager::ReduceCurrencyCountBy(Currency currency, int value) {
    // A balance of 100 reduced by 250 is stored as -150.
    Store(currency, static_cast<long long>(GetCurrencyCount(currency)) - value);
}

void CurrencyManager::Store(Currency currency, long long value) {
    // The clamp has to come before the cast, which would otherwise change a value outside the int
    // range.
    const int balance = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    m_CurrencyToCountDict[currency] = balance;
    // On disk before the frame that shows it is drawn; a refused write is logged by the store.
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->WritePayloadAtFrameEnd(GetDBKey(currency), balance);
    // Comes last, so a listener that calls GetCurrencyCount already reads the new balance.
    Announce(currency, balance);
}

bool CurrencyManager::Purchase(Currency currency, int price, const std::function<void()>& grant) {
    const int balance = GetCurrencyCount(currency);
    // A price equal to the balance is accepted and leaves 0. After this check the subtractions
    // below can neither overflow nor go negative.
    if (price < 0 || balance < price) return false;
    // The balance falls before grant runs, so a grant that reads it sees what is left after the
    // price.
    m_CurrencyToCountDict[currency] = balance - price;
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->SetPayload(GetDBKey(currency), balance - price);
    if (grant) grant();
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->CommitDB();
    Announce(currency, balance - price);
    return true;
}

void CurrencyManager::Announce(Currency currency, int balance) {
    // Written before the delegate is raised: a subscribed CurrencyPanelUI then replaces these
    // plain digits with the short format, so 1234 ends as "1.23K". In the other order the plain
    // digits would stay.
    if (currency == m_DefaultCurrency) WriteCounterText(currency, balance);
    const std::string* name = engine::EnumName(currency);
    engine::Runtime::Get()
        .events()
        .Write("currency")
        .Str("currency", name ? *name : "?")
        .Int("balance", balance);
    OnCurrencyUpdated.Invoke(currency);
}

void CurrencyManager::WriteCounterText(Currency, int value) const {
    CurrencyPanelUI* ui = m_CoinsUI.Get();
    if (engine::Text* text = ui ? ui->CurrencyText.Get() : nullptr) text->SetText(std::to_string(value));
}

engine::Transform* CurrencyManager::CoinsUITransform() const {
    CurrencyPanelUI* ui = m_CoinsUI.Get();
    engine::UIImage* image = ui ? ui->CurrencyImage.Get() : nullptr;
    return image ? image->transform() : nullptr;
}

void CurrencyManager::ShowCurrencyUI() {
    CurrencyPanelUI* ui = m_CoinsUI.Get();
    if (!ui) return;
    // CurrencyPanelUI::OnEnable records the label's scale as its resting size, so the scale is put
    // back to 1 before the panel is activated.
    if (engine::Text* text = ui->CurrencyText.Get()) text->transform()->SetLocalScale(engine::Vec3(1.f));
    ui->gameObject()->SetActive(true);
}

void CurrencyManager::HideCurrencyUI() {
    if (CurrencyPanelUI* ui = m_CoinsUI.Get()) ui->gameObject()->SetActive(false);
}
