#pragma once

namespace doorzone {

// The player's progress record. Callers change the returned record in place and Save it.
template <class T>
class ICommonPlayerDataService {
  public:
    virtual ~ICommonPlayerDataService() = default;
    // The cached record, loaded from the store on first use (defaults when there is none).
    virtual T& GetData() = 0;
    // Makes value the cached record and writes it at once.
    virtual void Save(const T& value) = 0;
    // Forgets the cached record and deletes the stored one; the next GetData starts from defaults.
    virtual void Remove() = 0;
};

}  // namespace doorzone
