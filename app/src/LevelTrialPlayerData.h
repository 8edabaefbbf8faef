#pragma once

#include <screens/common/PlayerData.h>

namespace doorzone {

// The progress record of a `--level N` run: the player's stored record with Level replaced by N, kept in
// memory until the level is won (a save with another level); from then on every save reaches the store.
class LevelTrialPlayerData final : public IPlayerDataService {
  public:
    LevelTrialPlayerData(IPlayerDataService& stored, std::int32_t level)
        : _stored(stored), _data(stored.GetData()), _level(level) {
        _data.Level = level;
    }

    CommonPlayerData& GetData() override { return _won ? _stored.GetData() : _data; }
    void Save(const CommonPlayerData& value) override {
        _won = _won || value.Level != _level;
        if (_won) {
            _stored.Save(value);
        } else {
            _data = value;
        }
    }
    void Remove() override { _stored.Remove(); }

  private:
    IPlayerDataService& _stored;
    CommonPlayerData _data;
    std::int32_t _level;
    bool _won = false;
};

}  // namespace doorzone
