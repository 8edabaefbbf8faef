#pragma once

#include <vector>

namespace SimpleUi {

// Roles of item views and interfaces of the collections that hold them. Every collection enumerates its
// live item views with Views().

// An item view that receives the arguments it was created with.
template <class... TParams>
class IParametrizedView {
  public:
    virtual ~IParametrizedView() = default;
    virtual void Parametrize(TParams... params) = 0;
};

// An item view's identity in keyed collections.
template <class TKey>
class IUniqueView {
  public:
    virtual ~IUniqueView() = default;
    virtual TKey Key() const = 0;
};

template <class TView>
class IUiCollectionBase {
  public:
    virtual ~IUiCollectionBase() = default;
    // Number of live views.
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    // The live views in the collection's order.
    virtual std::vector<TView*> Views() const = 0;
};

template <class TView>
class IUiListCollectionBase : public virtual IUiCollectionBase<TView> {
  public:
    // Throws std::out_of_range outside [0, Count).
    virtual TView& operator[](int index) const = 0;
    // Throws std::out_of_range for a view the collection does not hold.
    virtual void Remove(TView& view) = 0;
    virtual void RemoveAt(int index) = 0;
};

template <class TView>
class IUiResizableListCollectionBase : public virtual IUiListCollectionBase<TView> {
  public:
    virtual void Resize(int size) = 0;
};

template <class TView>
class IUiPooledCollectionBase : public virtual IUiCollectionBase<TView> {
  public:
    virtual void Despawn(TView& view) = 0;
};

template <class TKey, class TView>
class IUiUniqueCollectionBase : public virtual IUiCollectionBase<TView> {
  public:
    virtual TView* operator[](const TKey& key) const = 0;
    virtual void Remove(const TKey& key) = 0;
    virtual bool Contains(const TKey& key) const = 0;
};

template <class TView, class... TParams>
class IUiFactory {
  public:
    virtual ~IUiFactory() = default;
    virtual TView& Create(TParams... params) = 0;
};

template <class TView, class... TParams>
class IUiCollection : public virtual IUiCollectionBase<TView>,
                      public virtual IUiFactory<TView, TParams...> {};

template <class TView, class... TParams>
class IUiListCollection : public virtual IUiListCollectionBase<TView>,
                          public virtual IUiCollection<TView, TParams...> {};

template <class TView, class... TParams>
class IUiPooledCollection : public virtual IUiPooledCollectionBase<TView>,
                            public virtual IUiCollection<TView, TParams...> {};

template <class TKey, class TView, class... TParams>
class IUiUniqueCollection : public virtual IUiUniqueCollectionBase<TKey, TView>,
                            public virtual IUiCollection<TView, TKey, TParams...> {};

template <class TView>
class IUiStaticCollection : public virtual IUiListCollectionBase<TView> {};

template <class TKey, class TView>
class IUiUniqueStaticCollection : public virtual IUiUniqueCollectionBase<TKey, TView> {};

}  // namespace SimpleUi
