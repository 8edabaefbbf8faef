#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Templates.h>
#include <engine/core/Transform.h>

namespace RimoUtils {

// Recycles copies of a template by activating and deactivating them: a copy is available while its object
// is inactive. Copies are never destroyed by the pool. `T` is the behaviour on the template's root.
template <class T>
class TemplatePool {
    static_assert(std::is_base_of_v<engine::core::Behaviour, T>, "pooled templates are behaviours");

  public:
    // The copies whose objects are active, read lazily: activation changes made before or during an
    // enumeration are seen by it.
    class ActiveRange {
      public:
        class iterator {
          public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = T*;
            using difference_type = std::ptrdiff_t;
            using pointer = T* const*;
            using reference = T* const&;

            iterator() = default;
            iterator(const std::vector<T*>* items, std::size_t at) : _items(items), _at(at) { Skip(); }
            reference operator*() const { return (*_items)[_at]; }
            iterator& operator++() {
                ++_at;
                Skip();
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const iterator& other) const { return _at == other._at; }

          private:
            void Skip() {
                while (_at < _items->size() && !(*_items)[_at]->gameObject().activeSelf()) {
                    ++_at;
                }
            }
            const std::vector<T*>* _items = nullptr;
            std::size_t _at = 0;
        };

        explicit ActiveRange(const std::vector<T*>& items) : _items(&items) {}
        iterator begin() const { return iterator(_items, 0); }
        iterator end() const { return iterator(_items, _items->size()); }

      private:
        const std::vector<T*>* _items;
    };

    // Makes `capacity` inactive copies of the template named `templateName` under `parent`. Templates are
    // builders, so there is no original object to hide.
    TemplatePool(std::string templateName, engine::core::Transform* parent, int capacity)
        : _templateName(std::move(templateName)), _parent(parent) {
        Fill(capacity);
    }

    // The first inactive copy, left inactive for the caller to activate; when every copy is active, a new
    // active copy is added and returned.
    T& GetFirstAvailable() {
        for (T* copy : _instantiatedTemplates) {
            if (!copy->gameObject().activeSelf()) {
                return *copy;
            }
        }
        T& copy = MakeCopy();
        copy.gameObject().SetActive(true);
        return copy;
    }
    // Deactivates every copy.
    void ReleaseAll() {
        for (T* copy : _instantiatedTemplates) {
            copy->gameObject().SetActive(false);
        }
    }
    // Deactivates `copy` when the pool holds it; nothing otherwise.
    void Release(T& copy) {
        for (T* held : _instantiatedTemplates) {
            if (held == &copy) {
                copy.gameObject().SetActive(false);
                return;
            }
        }
    }
    void SetAllToScaleOne() {
        for (T* copy : _instantiatedTemplates) {
            copy->transform().SetLocalScale(glm::vec3{1.0f});
        }
    }
    ActiveRange GetActiveTemplates() const { return ActiveRange(_instantiatedTemplates); }

    // Every copy ever made, in creation order.
    const std::vector<T*>& Copies() const { return _instantiatedTemplates; }

  private:
    void Fill(int capacity) {
        _instantiatedTemplates.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
        for (int i = 0; i < capacity; ++i) {
            MakeCopy().gameObject().SetActive(false);
        }
    }

    T& MakeCopy() {
        auto& object = engine::core::Engine::Current().templates().Instantiate(_templateName, _parent);
        object.transform().SetParent(_parent, false);
        T* copy = object.GetComponent<T>();
        if (copy == nullptr) {
            engine::core::DestroyImmediate(object);
            throw std::invalid_argument("[TemplatePool] The template '" + _templateName +
                                        "' has no behaviour of the pooled type on its root");
        }
        _instantiatedTemplates.push_back(copy);
        return *copy;
    }

    std::string _templateName;
    engine::core::Transform* _parent;
    std::vector<T*> _instantiatedTemplates;
};

}  // namespace RimoUtils
