#pragma once
// Where Bullet's memory comes from. Everything Bullet allocates (bodies, shapes, broadphase
// proxies and tree nodes, its arrays) goes through btAlignedAlloc, which the engine points here
// before main runs. A freed block is kept with the others of its size class and handed out again
// for the next request of that class, so an object that leaves and re-enters the world, a
// collider switched between trigger and solid or a body rebuilt in place reuses memory instead
// of reaching the heap. Bullet runs the very same code in the same order: only the addresses of
// its memory change. Blocks larger than the largest class come from the heap and go back to it.
// Kept blocks are never given back: the pool holds the most any class ever needed at once.
// New blocks are taken with operator new, so what reaches the heap is counted where that is.
namespace engine::BulletHeap {

// Whether Bullet allocates here (not under the address sanitizer). A program that makes a
// physics world asks, which also keeps this file, and so the pool, in every such program.
bool Installed();

}  // namespace engine::BulletHeap
