#pragma once

#include <persistence/IDao.h>

#include <engine/di/Injection.h>

#include <optional>
#include <string>

namespace doorzone {

// A store in memory for the process's lifetime. It keeps a copy of the saved record.
template <class T>
class DaoEmpty final : public IDao<T> {
  public:
    using Interfaces = engine::di::Interfaces<IDao<T>>;
    using InjectCtor = engine::di::Ctor<std::string>;

    // The name is kept for symmetry with the file stores and never used.
    explicit DaoEmpty(std::string filename = {}) : _filename(std::move(filename)) {}

    void Save(const T& vo) override { _data = vo; }
    std::optional<T> Load() override { return _data; }
    void Remove() override { _data.reset(); }

    // Always empty: nothing is on disk.
    std::string filePath() const { return {}; }

  private:
    std::string _filename;
    std::optional<T> _data;
};

}  // namespace doorzone
