#pragma once

#include <string>
#include <string_view>

#include <engine/di/Injection.h>
#include <rimoutils/Mail.h>

namespace RimoUtils {

class IMailService {
  public:
    virtual ~IMailService() = default;
    // Opens the system's mail composer with the message filled in.
    virtual void Open(const Mail& mail) = 0;
};

// Builds "mailto:<email>?subject=<subject>&body=<body>" and opens it through the platform.
class MailService final : public IMailService {
  public:
    using Interfaces = engine::di::Interfaces<IMailService>;

    // Logs an error when the platform refuses or cannot open the link.
    void Open(const Mail& mail) override;

    // The link Open hands to the platform.
    static std::string BuildLink(const Mail& mail);
    // Percent-encoding of UTF-8 text for a mailto link: a space becomes "%20", a plus sign "%2B".
    static std::string EscapeURL(std::string_view text);
};

}  // namespace RimoUtils
