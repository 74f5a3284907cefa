/*
 * Gives an object its rising id and the control block through which Refs learn of its death.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextId = 1;
}

Object::Object() : m_block(std::make_shared<ControlBlock>()), m_id(g_nextId++) { m_block->object = this; }

Object::~Object() { m_block->object = nullptr; }

void Object::Renew() {
    m_id = g_nextId++;
    m_destroying = false;
}

}  // namespace engine
