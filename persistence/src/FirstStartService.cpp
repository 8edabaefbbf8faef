/*
 * Tells the first start from later ones by the presence of a preferences key, and keeps the UTC
 * time of that start as text. SaveFirstStart writes the time, and GetFirstStartTimeUtc parses it
 * on demand and caches a good result. FormatTime and ParseTime must agree on one layout of 19
 * characters.
 */
#include <persistence/FirstStartService.h>

#include <engine/core/Log.h>

#include <chrono>
#include <cstdio>

namespace doorzone {

namespace chr = std::chrono;

void FirstStartService::SaveFirstStart(const std::function<void()>& firstStartAction) {
    // Presence decides, not the value: the first run stores true and later runs store false.
    if (_prefsManager.HasKey(kFirstStartKey)) {
        _prefsManager.SetValue<bool>(kFirstStartKey, false);
    } else {
        _prefsManager.SetValue<bool>(kFirstStartKey, true);
        if (firstStartAction) {
            firstStartAction();
        }
        _prefsManager.SetValue<std::string>(kFirstStartTimeKey, FormatTime(_dateTimeService.UtcNow()));
    }
    _prefsManager.Save();
}

std::optional<RimoUtils::DateTimeOffset> FirstStartService::GetFirstStartTimeUtc() {
    // Comes before the cache, so a deleted key yields no time even after an earlier successful
    // read.
    if (!_prefsManager.HasKey(kFirstStartTimeKey)) {
        return std::nullopt;
    }
    if (_firstStartTime) {
        return _firstStartTime;
    }
    const std::string text = _prefsManager.GetValue<std::string>(kFirstStartTimeKey);
    _firstStartTime = ParseTime(text);
    if (!_firstStartTime) {
        engine::core::Log().error("[FirstStartService] Cannot read the first start time \"{}\"", text);
    }
    return _firstStartTime;
}

std::string FirstStartService::FormatTime(const RimoUtils::DateTimeOffset& time) {
    const auto utc = time.time;
    // floor rounds towards the past, so times before 1970 also land on the right day with a
    // non-negative clock.
    const auto day = chr::floor<chr::days>(utc);
    const chr::year_month_day date(day);
    const chr::hh_mm_ss clock(chr::floor<chr::seconds>(utc - day));
    char text[32];
    // 5 March 2024, 07:08:09 becomes "03/05/2024 07:08:09".
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<RimoUtils::DateTimeOffset> FirstStartService::ParseTime(const std::string& text) {
    unsigned month = 0;
    unsigned day = 0;
    int year = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    char tail = 0;
    // The extra %c catches trailing text: a match there makes the count 7 instead of 6.
    if (text.size() != 19 || std::sscanf(text.c_str(), "%2u/%2u/%4d %2d:%2d:%2d%c", &month, &day, &year,
                                         &hours, &minutes, &seconds, &tail) != 6) {
        return std::nullopt;
    }
    const chr::year_month_day date{chr::year(year), chr::month(month), chr::day(day)};
    // ok() rejects dates such as 02/30, and the checks below zero are needed because %2d accepts
    // "-1".
    if (!date.ok() || hours > 23 || minutes > 59 || seconds > 59 || hours < 0 || minutes < 0 || seconds < 0) {
        return std::nullopt;
    }
    RimoUtils::DateTimeOffset result;
    result.time = chr::sys_days(date) + chr::hours(hours) + chr::minutes(minutes) + chr::seconds(seconds);
    return result;
}

}  // namespace doorzone
