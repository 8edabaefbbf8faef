#include <persistence/CommonPlayerDataService.h>

#include <engine/core/Log.h>

#include <exception>

namespace doorzone {

CommonPlayerData& CommonPlayerDataService::GetData() {
    if (!_data) {
        std::optional<CommonPlayerData> loaded;
        try {
            loaded = _dao.Load();
        } catch (const std::exception& e) {
            // Cached like any other record, so an unreadable file costs one message, not one per call.
            engine::core::Log().error(
                "[CommonPlayerDataService] Cannot read the progress record: {}; playing from the first "
                "level, "
                "and the file is kept aside before progress is saved",
                e.what());
        }
        _data = loaded ? *loaded : CommonPlayerData{};
        if (_data->Level < 0) {
            // The rest of the record holds; the level is the one number that cannot be played.
            engine::core::Log().error(
                "[CommonPlayerDataService] The progress record holds level {}, below the first level; "
                "playing the first level",
                _data->Level);
            _data->Level = 0;
        }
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
