#include "app/notification_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrik {
namespace {

struct MarkupCase {
  const char* name;
  const char* html;
  const char* markupBody;  // for a server that announces "body-markup"
  const char* plainBody;   // for one that does not
};

class NotificationBodyTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(NotificationBodyTest, KeepsOnlyBalancedStylesAndSoundText) {
  EXPECT_EQ(NotificationBody(GetParam().html, true), GetParam().markupBody);
  EXPECT_EQ(NotificationBody(GetParam().html, false), GetParam().plainBody);
}

INSTANTIATE_TEST_SUITE_P(
    Fragments, NotificationBodyTest,
    ::testing::Values(
        MarkupCase{"ReminderRow", "<b>Дом</b> в 42 метрах - Купить хлеб",
                   "<b>Дом</b> в 42 метрах - Купить хлеб", "Дом в 42 метрах - Купить хлеб"},
        MarkupCase{"EscapedUserTextStaysText",
                   "&lt;input type=button name=&#39;cmd:1&#39;&gt; &amp; &quot;x&quot;",
                   "&lt;input type=button name=&#39;cmd:1&#39;&gt; &amp; &quot;x&quot;",
                   "<input type=button name='cmd:1'> & \"x\""},
        MarkupCase{"TypedReferenceShowsAsTyped", "&amp;lt;b&amp;gt;", "&amp;lt;b&amp;gt;",
                   "&lt;b&gt;"},
        MarkupCase{"NumericReferences", "&#1044;&#x43E;&#X43C;", "Дом", "Дом"},
        MarkupCase{"UnknownOrBrokenReferencesAreText", "&nbsp; &#0; &#xD800; & ;&",
                   "&amp;nbsp; &amp;#0; &amp;#xD800; &amp; ;&amp;", "&nbsp; &#0; &#xD800; & ;&"},
        MarkupCase{"OtherTagsGo", "<a href='x'>link</a><img src=y><br>end", "linkend", "linkend"},
        MarkupCase{"StylesAnyCaseNested", "<B><i>x</I></b><u>y</U>", "<b><i>x</i></b><u>y</u>",
                   "xy"},
        MarkupCase{"StrayClosingDroppedOpenClosedAtEnd", "</b>x<i>y<b>z</i>", "x<i>y<b>z</b></i>",
                   "xyz"},
        MarkupCase{"LoneAngleBracketIsText", "a < b", "a &lt; b", "a < b"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrik
