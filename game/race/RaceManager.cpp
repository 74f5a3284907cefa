/*
 * Runs a race between the player's ball and computer balls, from name flags to results, on levels
 * whose config sets IsAILevel. OnLevelLoaded() collects the racers, OnPlayClicked() arms the race,
 * and the next touch off the UI starts the computer balls. Finish-line calls then build the
 * ranking: AICrossFinish() moves the player's place back by one per ball, and PlayerCrossFinish()
 * fixes that place, ranks the remaining balls at once and starts ShowRewards(). RankAI() and
 * PlayerCrossFinish() add to both m_AllRacers and m_Standings, so the two follow the finishing
 * order.
 */
#include "game/race/RaceManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/NameGenerator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Finger.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ai/AIBall.h"
#include "game/ball/Ball.h"
#include "game/ball/states/BallFinish.h"
#include "game/economy/CoinCollectEffect.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/TimeManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"
#include "game/merge/MergeManager.h"
#include "game/presentation/CameraShakerCine.h"
#include "game/presentation/ParticleManager.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/RaceUIElem.h"
#include "game/race/RacerNameFlag.h"
#include "game/track/BonusStart.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(RaceManager)

namespace {
constexpr const char* PLAYER_FLAG_NAME = "PLAYER";
constexpr const char* PLAYER_ROW_NAME = "Player";
constexpr float ENTRY_START_SCALE = 5.f;
constexpr float ENTRY_CLOSE_DELAY = 1.f;

engine::EventLog& RaceEvents() {
    return engine::Runtime::Get().events();
}
}  // namespace

void RaceManager::Fields(engine::FieldVisitor& f) {
    f("m_RacerNameFlagTemplate", m_RacerNameFlagTemplate);
    f("m_NameGenerator", m_NameGenerator);
    f("m_Earnings", m_Earnings);
    f("m_PlayerFlagSprite", m_PlayerFlagSprite);
    f("m_AIFlags", m_AIFlags);
    f("m_CanvasParent", m_CanvasParent);
    f("m_EntryPanel", m_EntryPanel);
    f("m_EntryPanelGroup", m_EntryPanelGroup);
    f("m_RaceWinUIPanel", m_RaceWinUIPanel);
    f("m_RaceLoseUIPanel", m_RaceLoseUIPanel);
    f("m_LostPositionText", m_LostPositionText);
    f("m_CoinCollectEffect", m_CoinCollectEffect);
    f("m_RacePositionUIHolder", m_RacePositionUIHolder);
    f("m_RaceUIElemTemplate", m_RaceUIElemTemplate);
    f("m_ResultsDelay", m_ResultsDelay, 0.f, 1e6f);
}

void RaceManager::OnAwake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
        m_TimeManager = sdk->GetManager<Vexlo::Tech::TimeManager>();
        m_CurrencyManager = sdk->GetManager<CurrencyManager>();
        m_GameLevelManager = sdk->GetManager<GameLevelManager>();
    }
    if (auto* root = Vexlo::Tech::BaseGameManager::Instance())
        m_MergeManager = root->GetManager<MergeManager>();
    // Managers are awoken after the components were enabled: subscribe now that the bus is known.
    if (isActiveAndEnabled()) OnEnable();
}

void RaceManager::OnEnable() {
    Vexlo::Tech::EventManager* bus = m_EventManager.Get();
    // Does nothing until OnAwake() has found the event bus. The check for an empty list keeps a
    // further call from subscribing twice, which would run each handler twice per event.
    if (!bus || !m_Subscriptions.empty()) return;
    m_Subscriptions.push_back(
        bus->Listen(Bindings::Events::OnLevelLoaded, {this, &RaceManager::OnLevelLoaded}));
    if (auto* input = engine::Runtime::Get().GetSubsystem<engine::InputSystem>()) {
        // The finger handler looks its Ref up at each touch, so a touch delivered after this
        // component is gone is dropped.
        engine::Ref<RaceManager> self(this);
        m_Subscriptions.push_back(input->Hold(input->OnFingerDown([self](const engine::Finger& finger) {
            if (RaceManager* me = self.Get()) me->OnFingerDown(finger);
        })));
    }
    if (MergeManager* merge = m_MergeManager.Get())
        m_Subscriptions.push_back(merge->OnPlayClicked.Subscribe({this, &RaceManager::OnPlayClicked}));
}

void RaceManager::OnDisable() {
    m_Subscriptions.clear();
}

// ---- set-up ---------------------------------------------------------------------------------

void RaceManager::OnLevelLoaded(const std::any&) {
    const HCLevelConfig* level = m_GameLevelManager ? m_GameLevelManager->CurrentLevelConfig() : nullptr;
    if (!level || !level->IsAILevel) return;
    m_IsAILevel = true;
    auto* root = dynamic_cast<GameManager*>(Vexlo::Tech::BaseGameManager::Instance());
    if (!root) return;
    m_PlayerBall = root->PlayerBall.Get();
    m_AIBalls.clear();
    for (const engine::Ref<engine::GameObject>& rig : root->AIBalls())
        if (rig) m_AIBalls.emplace_back(rig->GetComponentInChildren<AIBall>());
    SetUpRace();
    // Back from a space visit the level starts without the merge screen's Play: the race is on
    // again, and the racers leave their start line on the player's next touch.
    if (m_GameLevelManager->IsExitingFromRocketLevel()) OnPlayClicked(nullptr);
}

// Makes a flag under m_CanvasParent that follows the target, and records it in m_NameFlags.
// Returns null without a template or when the instance carries no RacerNameFlag, so callers must
// test the result.
RacerNameFlag* RaceManager::SpawnNameFlag(const std::string& name, const std::string& flag,
                                          engine::Transform* target) {
    if (!m_RacerNameFlagTemplate) return nullptr;
    engine::GameObject* go = engine::Instantiate(*m_RacerNameFlagTemplate, m_CanvasParent.Get());
    auto* nameFlag = go->GetComponent<RacerNameFlag>();
    if (!nameFlag) return nullptr;
    nameFlag->SetNameAndFlag(name, flag);
    nameFlag->StartTargetFollow(target);
    m_NameFlags.emplace_back(nameFlag);
    return nameFlag;
}

void RaceManager::SetUpRace() {
    if (Ball* player = m_PlayerBall.Get()) {
        m_PlayerNameFlag = SpawnNameFlag(PLAYER_FLAG_NAME, m_PlayerFlagSprite, player->transform());
        if (RacerNameFlag* flag = m_PlayerNameFlag.Get()) flag->gameObject()->SetActive(false);
    }
    engine::Random& random = engine::Runtime::Get().random();
    // One generator is drawn for the whole field, so the names come from a single set, while a
    // flag is drawn for each racer and may repeat. With no generator a racer gets its object's
    // name.
    engine::NameGenerator* names = nullptr;
    if (!m_NameGenerator.empty())
        names = m_NameGenerator[random.Range(0, static_cast<int>(m_NameGenerator.size()))].Get();
    for (const engine::Ref<AIBall>& ref : m_AIBalls) {
        AIBall* ai = ref.Get();
        if (!ai) continue;
        const std::string flag = m_AIFlags.empty()
                                     ? std::string()
                                     : m_AIFlags[random.Range(0, static_cast<int>(m_AIFlags.size()))];
        const std::string name = names ? names->Next(random) : ai->gameObject()->name;
        SpawnNameFlag(name, flag, ai->transform());
        ai->SetNameAndFlag(name, flag);
    }
}

// Throws a ContentError that points at the scene field at fault. The two rules differ: one usable
// generator among several is enough, but a single empty string among the flags fails. An empty
// list of either kind fails too.
void RaceManager::CheckRacerNamesAndFlags() const {
    const bool namesMissing = std::none_of(m_NameGenerator.begin(), m_NameGenerator.end(),
                                           [](const auto& g) { return g.Get() != nullptr; });
    if (namesMissing)
        throw engine::ContentError("scenes/game.json", "/GameManager/RaceManager/m_NameGenerator",
                                   "a racer name generator for the level's computer racers");
    const bool flagMissing = m_AIFlags.empty() || std::any_of(m_AIFlags.begin(), m_AIFlags.end(),
                                                              [](const std::string& f) { return f.empty(); });
    if (flagMissing)
        throw engine::ContentError("scenes/game.json", "/GameManager/RaceManager/m_AIFlags",
                                   "a flag sprite (non-empty) in every entry");
}

// ---- start ----------------------------------------------------------------------------------

void RaceManager::OnPlayClicked(engine::Object*) {
    if (!m_IsAILevel) return;
    if (RacerNameFlag* flag = m_PlayerNameFlag.Get()) flag->gameObject()->SetActive(true);
    TweenRacePanel();
    m_IsGameStarted = true;
}

void RaceManager::TweenRacePanel() {
    engine::GameObject* panel = m_EntryPanel.Get();
    if (!panel) return;
    engine::Transform* t = panel->transform();
    // The panel falls in from five times its size: 0.3 s down to 0.8 while it fades in, three
    // bounces of 0.15 s to 1.2, 0.9 and 1, then a hold of 1 s. ClosePanel() therefore comes 0.3 +
    // 0.45 + 1 = 1.75 s after the start.
    t->SetLocalScale(engine::Vec3(ENTRY_START_SCALE));
    engine::Ref<engine::CanvasGroup> group = m_EntryPanelGroup;
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(0.f);
    panel->SetActive(true);
    // The accessors copy the Ref rather than a pointer, because the sequence outlives this call
    // and the group may be gone by then. A missing group reads as 1, the end value of the fade.
    auto getAlpha = [group] { return group.Get() ? group.Get()->alpha() : 1.f; };
    auto setAlpha = [group](float a) {
        if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(a);
    };
    engine::Ref<RaceManager> self(this);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::To(getAlpha, setAlpha, 1.f, 0.3f))
        .Join(engine::Tweens::Scale(t, 0.8f, 0.3f).SetEase(engine::Ease::InOutSine).OnComplete([] {
            if (auto* shaker = Vexlo::Tech::CameraShakerCine::Instance()) shaker->ShakeOnce();
        }))
        .Append(engine::Tweens::Scale(t, 1.2f, 0.15f).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::Scale(t, 0.9f, 0.15f).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::Scale(t, 1.f, 0.15f).SetEase(engine::Ease::InOutSine))
        .AppendInterval(ENTRY_CLOSE_DELAY)
        .AppendCallback([self] {
            if (RaceManager* me = self.Get()) me->ClosePanel();
        });
}

void RaceManager::ClosePanel() {
    if (engine::GameObject* panel = m_EntryPanel.Get()) panel->SetActive(false);
}

void RaceManager::OnFingerDown(const engine::Finger& finger) {
    // The start needs a race level, a Play already handled and a touch off the UI. m_HasAIStarted
    // is a latch, so later touches during the race don't start the balls again.
    if (finger.startedOverGui || !m_IsAILevel || !m_IsGameStarted || m_HasAIStarted) return;
    m_HasAIStarted = true;
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled()) {
        std::string racers;
        for (const engine::Ref<AIBall>& ai : m_AIBalls)
            if (ai) racers += (racers.empty() ? "" : ",") + ai->PlayerName();
        RaceEvents()
            .Write("race")
            .Str("race", "start")
            .Int("level", CurrentLevelNumber())
            .Int("ai", static_cast<int>(m_AIBalls.size()))
            .Str("racers", racers);
    }
    for (const engine::Ref<AIBall>& ai : m_AIBalls)
        if (ai) ai->OnGameStart();
}

// ---- crossings ------------------------------------------------------------------------------

int RaceManager::CurrentLevelNumber() const {
    return m_GameLevelManager ? m_GameLevelManager->CurrentLevelNumber() : 1;
}

// Multiplies the base for the place by the level's factor and drops the fraction. With a first
// reward of 25 and a factor of 1.5, 37.5 becomes 37. From third place on the base stays 0, and so
// does the reward.
int RaceManager::RaceReward(int position, int levelNumber, const Earnings& rewards) {
    int base = 0;
    if (position == 1) base = rewards.RaceFirstReward;
    if (position == 2) base = rewards.RaceSecondReward;
    const double multiple = rewards.RaceLevels.At(levelNumber);
    return static_cast<int>(std::trunc(multiple * base));
}

void RaceManager::LogCrossing(const std::string& name, int rank) const {
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled())
        RaceEvents()
            .Write("race")
            .Str("race", "cross")
            .Str("name", name)
            .Int("rank", rank)
            .Num("time", engine::GameTime().time);
}

// Gives the ball the next free place. The transform is appended before the size is read, so the
// size is the place counted from 1: with three racers listed, this one is fourth. The reward is
// passed to its row for show, but the null callback means nothing is paid for it.
void RaceManager::RankAI(AIBall& aiBall, bool slowShow) {
    m_FinishedAIBalls.insert(&aiBall);
    m_AllRacers.emplace_back(aiBall.transform());
    const int position = static_cast<int>(m_AllRacers.size());
    const int reward = RaceReward(position, CurrentLevelNumber(), Earnings::Or(m_Earnings));
    m_Standings.push_back({aiBall.PlayerName(), reward, false});
    SpawnRaceUIElem(aiBall.PlayerName(), aiBall.Flag(), position, slowShow, reward, nullptr);
}

void RaceManager::AICrossFinish(AIBall& aiBall) {
    aiBall.OnCrossFinish();
    // A ball ranked early by PlayerCrossFinish() still gets its OnCrossFinish() when it reaches
    // the line, but it is neither listed again nor allowed to change the player's place.
    if (m_FinishedAIBalls.count(&aiBall)) return;
    // The place starts at 1 and grows by one for each computer ball ahead, so after two such
    // crossings the player would finish third.
    ++m_PlayerPosition;
    RankAI(aiBall, false);
    LogCrossing(aiBall.PlayerName(), static_cast<int>(m_AllRacers.size()));
}

void RaceManager::PlayerCrossFinish() {
    if (m_HasPlayerCrossedFinish) return;
    m_HasPlayerCrossedFinish = true;
    Ball* ball = m_PlayerBall.Get();
    if (ball) {
        ball->CrossedFinishLine(m_PlayerPosition);
        ball->PlayerFinishPosition = m_PlayerPosition;
        m_AllRacers.emplace_back(ball->transform());
    }
    // The outcome is fixed now, before the bonus run or the hard stop can end the level.
    if (auto* root = Vexlo::Tech::BaseGameManager::Instance())
        if (auto* level = root->GetManager<LevelManager>()) level->OnRaceResult(m_PlayerPosition == 1);
    StartCoroutine(ShowRewards());
    LogCrossing(PLAYER_ROW_NAME, m_PlayerPosition);
    const int reward = RaceReward(m_PlayerPosition, CurrentLevelNumber(), Earnings::Or(m_Earnings));
    m_Standings.push_back({PLAYER_ROW_NAME, reward, true});
    // The player's reward is paid once its row has scaled in, from where its coins show.
    engine::Ref<CoinCollectEffect> effect = m_CoinCollectEffect;
    // The payment callback needs the row, yet the row is returned by the very call that takes the
    // callback. The shared holder breaks that circle: it is filled after the call and read when
    // the callback runs. If the row is gone by then, only the move is skipped and the coins are
    // still picked.
    auto row = std::make_shared<engine::Ref<RaceUIElem>>();
    std::function<void()> pay;
    if (reward > 0)
        pay = [effect, row, reward] {
            CoinCollectEffect* coins = effect.Get();
            if (!coins) return;
            if (engine::Transform* at = row->Get() ? row->Get()->CoinDisplayTransform() : nullptr)
                coins->transform()->SetPosition(at->position());
            coins->PickCoins(reward);
        };
    *row =
        SpawnRaceUIElem(PLAYER_ROW_NAME, m_PlayerFlagSprite, m_PlayerPosition, false, reward, std::move(pay));
    // The computer balls still on the track, furthest along first; they race on behind the results.
    std::vector<AIBall*> rest;
    for (const engine::Ref<AIBall>& ai : m_AIBalls)
        if (ai && !m_FinishedAIBalls.count(ai.Get())) rest.push_back(ai.Get());
    // A greater z counts as further along, so balls at z 120 and 95 take the next two places in
    // that order. The stable sort keeps equal ones in the order of m_AIBalls.
    std::stable_sort(rest.begin(), rest.end(), [](const AIBall* a, const AIBall* b) {
        return a->transform()->position().z > b->transform()->position().z;
    });
    // Must come after the player was added to m_AllRacers, or these balls would take places ahead
    // of the player. After two earlier crossings the player is third and they get 4, 5 and so on.
    // m_PlayerPosition isn't raised here, so the player's result stays as it is.
    for (AIBall* ai : rest) RankAI(*ai, m_PlayerPosition == 1);
    LogStandings();
}

void RaceManager::LogStandings() const {
    engine::EventLog& log = engine::Runtime::Get().events();
    if (!log.enabled()) return;
    // Index 0 is first place. Only the player's entry reports its reward as paid; computer racers
    // log 0 there.
    for (size_t i = 0; i < m_Standings.size(); ++i)
        RaceEvents()
            .Write("race")
            .Str("race", "standing")
            .Int("rank", static_cast<int>(i + 1))
            .Str("name", m_Standings[i].name)
            .Int("reward", m_Standings[i].reward)
            .Int("paid", m_Standings[i].player ? m_Standings[i].reward : 0);
}

// Adds one position row under the results holder, or without a parent if there is no holder. The
// callback is passed on only when the instance has a RaceUIElem; otherwise it is dropped unused
// and null is returned.
RaceUIElem* RaceManager::SpawnRaceUIElem(const std::string& name, const std::string& flag, int posIndex,
                                         bool slowShow, int currency, std::function<void()> callback) {
    if (!m_RaceUIElemTemplate) return nullptr;
    engine::GameObject* holder = m_RacePositionUIHolder.Get();
    engine::GameObject* go =
        engine::Instantiate(*m_RaceUIElemTemplate, holder ? holder->transform() : nullptr);
    auto* row = go->GetComponent<RaceUIElem>();
    if (row) row->Init(name, posIndex, flag, slowShow, currency, std::move(callback));
    return row;
}

// ---- results --------------------------------------------------------------------------------

engine::Routine RaceManager::ShowRewards() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (auto* particles = sdk ? sdk->GetManager<Vexlo::Tech::ParticleManager>() : nullptr)
        if (Ball* ball = m_PlayerBall.Get())
            particles->PlayParticle(Bindings::Particles::Confetti, ball->transform()->position());
    // The rest runs m_ResultsDelay seconds later, so the ball, the currency manager and the time
    // manager are read from their Refs and tested only then, as they may have gone in the
    // meantime.
    co_await engine::WaitForSeconds{m_ResultsDelay};
    if (CurrencyManager* currency = m_CurrencyManager.Get()) currency->ShowCurrencyUI();
    if (Ball* ball = m_PlayerBall.Get()) ball->DisableInput();
    if (Vexlo::Tech::TimeManager* time = m_TimeManager.Get()) time->ResetTime();
    // The wait doesn't move the place: the balls left over were marked finished when the player
    // crossed, and AICrossFinish() returns for those before it counts.
    const bool won = m_PlayerPosition == 1;
    if (won && OnRaceLevelWonEvent.HasListeners()) OnRaceLevelWonEvent.Invoke();
    if (Vexlo::Tech::IGameController* controller = sdk ? sdk->Controller() : nullptr)
        controller->CompleteLevel(won, 0);
    if (won) {
        if (engine::GameObject* panel = m_RaceWinUIPanel.Get()) panel->SetActive(true);
    } else {
        if (engine::GameObject* panel = m_RaceLoseUIPanel.Get()) panel->SetActive(true);
        // The ball's own copy of the place, set at the crossing, is used while the ball exists;
        // m_PlayerPosition is the fallback.
        const int position = m_PlayerBall ? m_PlayerBall->PlayerFinishPosition : m_PlayerPosition;
        if (engine::Text* text = m_LostPositionText.Get()) text->SetText(RaceUIElem::PositionWord(position));
    }
    RaceEvents()
        .Write("race")
        .Str("race", "result")
        .Str("result", won ? "won" : "lost")
        .Int("rank", m_PlayerPosition);
    if (engine::GameObject* holder = m_RacePositionUIHolder.Get()) holder->SetActive(true);
    if (won) FinishWonRace();
}

void RaceManager::FinishWonRace() {
    // A ball that crossed the line with no speed left could stop short of the bonus run or the
    // hard stop and leave the won level without an end: send it on.
    Ball* ball = m_PlayerBall.Get();
    // A ball already in the bonus run or in BallFinish is left alone, so neither ending is started
    // again. Otherwise the bonus run is preferred, and the hard stop is used only when no
    // BonusStart is found.
    if (!ball || ball->StartedBonus() || ball->IsInState<BallFinish>()) return;
    if (auto* bonus = engine::Runtime::Get().FindObjectOfType<BonusStart>())
        bonus->StartBonusOnce();
    else
        ball->HardStopFInish();
}
