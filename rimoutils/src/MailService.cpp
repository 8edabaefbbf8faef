#include <rimoutils/MailService.h>

#include <engine/core/Log.h>
#include <engine/platform/Application.h>
#include <engine/platform/UrlEscape.h>

namespace RimoUtils {

std::string MailService::EscapeURL(std::string_view text) {
    // The platform escapes form-style (space as "+", a literal plus as "%2B"), which mail clients would
    // show as plus signs; every "+" left is a space.
    std::string escaped = engine::platform::EscapeURL(text);
    std::string out;
    out.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+') {
            out += "%20";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string MailService::BuildLink(const Mail& mail) {
    return "mailto:" + EscapeURL(mail.Email) + "?subject=" + EscapeURL(mail.Subject) +
           "&body=" + EscapeURL(mail.Body);
}

void MailService::Open(const Mail& mail) {
    if (!engine::platform::Application::OpenURL(BuildLink(mail))) {
        engine::core::Log().error("[MailService] Can't open the mail composer for {}", mail.Email);
    }
}

}  // namespace RimoUtils
