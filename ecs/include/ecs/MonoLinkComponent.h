#pragma once

namespace doorzone {

// The typed view of the entity; T implements ILinkable.
template <class T>
struct MonoLinkComponent {
    T* View = nullptr;
};

}  // namespace doorzone
