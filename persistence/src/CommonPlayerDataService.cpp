#include <persistence/CommonPlayerDataService.h>

namespace doorzone {

CommonPlayerData& CommonPlayerDataService::GetData() {
    if (!_data) {
        std::optional<CommonPlayerData> loaded = _dao.Load();
        _data = loaded ? *loaded : CommonPlayerData{};
    }
    return *_data;
}

void CommonPlayerDataService::Save(const CommonPlayerData& value) {
    if (!_data || &*_data != &value) {
        _data = value;
    }
    _dao.Save(*_data);
}

void CommonPlayerDataService::Remove() {
    _data.reset();
    _dao.Remove();
}

}  // namespace doorzone
