#pragma once

#include <persistence/IPlayerPrefsManager.h>

#include <rimoutils/DateTimeService.h>

#include <engine/di/Injection.h>

#include <functional>
#include <optional>
#include <string>

namespace doorzone {

class IFirstStartService {
  public:
    virtual ~IFirstStartService() = default;
    // At the first start: sets "Game.FirstStart" to true, runs firstStartAction (if any) and stores the UTC
    // time under "Game.FirstStartTime"; at later starts sets "Game.FirstStart" to false. Always flushes.
    virtual void SaveFirstStart(const std::function<void()>& firstStartAction) = 0;
    // The first start's UTC time, or no value before the first start (or when the stored text is unreadable,
    // which is logged).
    virtual std::optional<RimoUtils::DateTimeOffset> GetFirstStartTimeUtc() = 0;
};

class FirstStartService final : public IFirstStartService {
  public:
    using Interfaces = engine::di::Interfaces<IFirstStartService>;
    using InjectCtor = engine::di::Ctor<IPlayerPrefsManager&, RimoUtils::IDateTimeService&>;

    static constexpr const char* kFirstStartKey = "Game.FirstStart";
    static constexpr const char* kFirstStartTimeKey = "Game.FirstStartTime";

    FirstStartService(IPlayerPrefsManager& prefsManager, RimoUtils::IDateTimeService& dateTimeService)
        : _prefsManager(prefsManager), _dateTimeService(dateTimeService) {}

    void SaveFirstStart(const std::function<void()>& firstStartAction) override;
    std::optional<RimoUtils::DateTimeOffset> GetFirstStartTimeUtc() override;

    // "MM/dd/yyyy HH:mm:ss" of a UTC time, as in 12/17/2026 15:37:12.
    static std::string FormatTime(const RimoUtils::DateTimeOffset& time);
    // The reverse of FormatTime, read as UTC; no value for other text.
    static std::optional<RimoUtils::DateTimeOffset> ParseTime(const std::string& text);

  private:
    IPlayerPrefsManager& _prefsManager;
    RimoUtils::IDateTimeService& _dateTimeService;
    std::optional<RimoUtils::DateTimeOffset> _firstStartTime;
};

}  // namespace doorzone
