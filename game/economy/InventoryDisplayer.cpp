/*
 * Shows the picked shop item as a 3D model and lets one handler component per item set present it.
 * Awake gathers the handlers from the children, SpawnDisplayItem swaps the model and then calls
 * DisplayEnter, which hands over from the old handler to the new one, and Update drives whichever
 * handler is active. Awake has to run before the first item is shown, or no handler is found for
 * its set.
 */
#include "game/economy/InventoryDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/economy/IInventoryDisplayHandler.h"
#include "game/economy/InventoryController.h"
#include "game/economy/SkinLook.h"

ENGINE_COMPONENT(InventoryDisplayer)

void InventoryDisplayer::Fields(engine::FieldVisitor& f) {
    f("ObjectParent", ObjectParent);
}

// The list is cleared first, so a repeated Awake does not hold handlers twice. Handlers are stored
// as Component refs because the interface is reached by dynamic_cast, which HandlerFor and Active
// do again at each use.
void InventoryDisplayer::Awake() {
    m_Handlers.clear();
    for (engine::Component* c : gameObject()->GetComponentsInChildren<engine::Component>(true))
        if (auto* handler = dynamic_cast<IInventoryDisplayHandler*>(c)) {
            handler->Initialize(*this);
            m_Handlers.emplace_back(c);
        }
}

IInventoryDisplayHandler* InventoryDisplayer::HandlerFor(InventorySet set) const {
    for (const auto& ref : m_Handlers)
        if (auto* handler = dynamic_cast<IInventoryDisplayHandler*>(ref.Get()); handler && handler->HandledSet() == set)
            return handler;
    return nullptr;
}

IInventoryDisplayHandler* InventoryDisplayer::Active() const {
    return dynamic_cast<IInventoryDisplayHandler*>(m_Active.Get());
}

void InventoryDisplayer::Update() {
    if (IInventoryDisplayHandler* active = Active()) active->OnUpdate(engine::Runtime::Get().time().deltaTime);
}

void InventoryDisplayer::SpawnDisplayItem(const InventoryItem& item, InventoryController& inventory) {
    if (engine::GameObject* old = m_Shown.Get()) engine::DestroyImmediate(old);
    engine::Transform* parent = ObjectParent.Get();
    // Undoes any turn the parent took while the previous item was shown, so each preview starts
    // from the same side.
    if (parent) parent->SetLocalRotation(engine::QuatIdentity());
    if (!item.DisplayModel || !parent) return;
    engine::GameObject* model = engine::Instantiate(*item.DisplayModel, parent);
    // Set before DisplayEnter, so a handler that reads shownModel() in OnEnter gets the new model
    // and not the destroyed one.
    m_Shown = model;
    if (item.ItemSet == InventorySet::Trails) {
        // A trail is seen on the ball the player wears.
        if (const engine::Template* ball = inventory.GetCurrentItemDisplayModelFor(InventorySet::Balls))
            engine::Instantiate(*ball, model->transform())->transform()->SetLocalPosition(engine::Vec3(0.f));
        SkinLook::ApplyTrail(model, item);
    }
    DisplayEnter(item);
}

// Two items of the same set in a row still give OnExit and then OnEnter on the one handler, which
// restarts its presentation. A set without a handler leaves m_Active null, and Update then does
// nothing.
void InventoryDisplayer::DisplayEnter(const InventoryItem& item) {
    if (IInventoryDisplayHandler* active = Active()) active->OnExit();
    IInventoryDisplayHandler* next = HandlerFor(item.ItemSet);
    m_Active = dynamic_cast<engine::Component*>(next);
    if (next) next->OnEnter();
}
