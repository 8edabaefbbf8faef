/*
 * Checks the percent-escaping of MailService and the mailto link that Open hands to the platform,
 * which the fixture records.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <engine/core/Log.h>
#include <rimoutils/MailService.h>

#include "WebFixture.h"

namespace RimoUtils {
namespace {

TEST(MailServiceTest, EscapeURL) {
    // Escaping works on bytes, so the two UTF-8 bytes of the accented letter give two escapes. A
    // percent sign is escaped too, turning "%20" into "%2520".
    const std::map<std::string, std::string> rows{
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"a  b", "a%20%20b"},
        {"x@y.z", "x%40y.z"},
        {"&?=#", "%26%3F%3D%23"},
        {"%20", "%2520"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"", ""},
        {"line\nbreak", "line%0Abreak"},
        {"-_.~", "-_.~"},
    };
    for (const auto& [text, escaped] : rows) {
        EXPECT_EQ(MailService::EscapeURL(text), escaped) << text;
    }
}

class MailServiceOpenTest : public testing::WebTest {};

TEST_F(MailServiceOpenTest, OpensTheMailtoLinkThroughThePlatform) {
    MailService mail;
    // Address, subject and body are escaped separately, so the "&" inside the subject cannot be
    // taken for the separator before "body".
    mail.Open({"help@doorzone.example", "Level 3 & the door", "Hi +1\nthanks"});
    ASSERT_EQ(platform().urls().opened().size(), 1u);
    EXPECT_EQ(platform().urls().opened()[0],
              "mailto:help%40doorzone.example?subject=Level%203%20%26%20the%20door&body=Hi%20%2B1%0Athanks");
}

}  // namespace
}  // namespace RimoUtils
