#pragma once
// The library's count of live objects and factory locks (DllCanUnloadNow).
namespace tabulon {

void ModuleObjectCreated();
void ModuleObjectDestroyed();
void ModuleLock(bool lock);
// True while an object or a lock is alive.
bool ModuleInUse();

}  // namespace tabulon
