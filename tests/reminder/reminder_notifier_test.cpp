/*
 * Runs a ReminderNotifier against a fake shell, registry and window, then reads back what reached
 * them. Add, Remove, Clear and Refresh are judged by the last recorded shell call and by the
 * bubble the fake still holds, whose HTML is compared as a whole string with one built by Row and
 * Body. Init comes first, in the fixture or in the test itself. The closing table test runs Init
 * against registries in different states and checks which values it writes.
 */
#include "reminder/reminder_notifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/display_units.h"
#include "reminder/text_translation.h"
#include "tests/support/fake_notification_shell.h"
#include "tests/support/fake_registry.h"
#include "tests/reminder/fake_status_window.h"

namespace tovrik {
namespace {

using Op = FakeNotificationShell::Op;
constexpr const char* CLASS_ID = ReminderNotifier::CLASS_ID;
constexpr int BUBBLE = ReminderNotifier::NOTIFICATION_ID;
using Rows = std::vector<ReminderRow>;

// Text is pasted in unescaped, so a caller must pass it as it should stand in the HTML. The button
// caption is the untranslated source text, so this fits only while no installed translator changes
// it.
std::string Row(int id, const std::string& text) {
  return "<tr><td>" + text + "</td><td><input type=button name='cmd:" + std::to_string(id) +
         "' value='Выполнить'></td></tr>";
}

std::string Body(const std::string& rows) {
  return "<html><body><table>" + rows + "</table></body></html>";
}

// GoogleTest builds a new fixture for each test, which is why ids start at 20000 again every time.
class ReminderNotifierTest : public testing::Test {
 protected:
  ReminderNotifierTest() { notifier->Init(&window, "tovrik-reminder", "Tovrik"); }

  const Bubble* Shown() const { return shell.Find(CLASS_ID, BUBBLE); }
  // Valid only once the shell has recorded a call: back() on an empty vector is undefined, and
  // Init alone records none.
  const FakeNotificationShell::Call& LastCall() const { return shell.calls.back(); }

  FakeNotificationShell shell;
  FakeRegistry registry;
  FakeStatusWindow window;
  // Declared last so that it is destroyed first: its destructor still sends a removal to the
  // shell, which must be alive then.
  std::unique_ptr<ReminderNotifier> notifier =
      std::make_unique<ReminderNotifier>(shell, registry);
};

TEST_F(ReminderNotifierTest, IdsCountUpFrom20000AndAreNeverReused) {
  EXPECT_EQ(notifier->Add("A", "a", 1), 20000);
  EXPECT_EQ(notifier->Add("B", "b", 2), 20001);
  EXPECT_EQ(notifier->Add("C", "c", 3), 20002);
  // The list is emptied in three ways before the next Add, so 20003 shows that the next id depends
  // neither on the list's size nor on the ids left in it.
  notifier->Remove(20002);
  notifier->Remove(20001);
  notifier->Clear();
  EXPECT_EQ(notifier->Add("D", "d", 4), 20003);
}

TEST_F(ReminderNotifierTest, FirstReminderPopsUpANewBubbleWithEveryFixedField) {
  notifier->Add("Дом", "Купить хлеб", 42);

  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(LastCall().op, Op::SHOW);
  const Bubble* bubble = Shown();
  ASSERT_NE(bubble, nullptr);
  // Spelled out because Shown() searches by the constants themselves and would still find the
  // bubble if CLASS_ID changed.
  EXPECT_EQ(bubble->classId, "{63110209-E4B2-4A26-8213-8D8331016DF3}");
  EXPECT_EQ(bubble->notificationId, 20000);
  EXPECT_EQ(bubble->priority, 0x1B1);
  EXPECT_EQ(bubble->durationSeconds, 10);
  EXPECT_EQ(bubble->icon, "tovrik-reminder");
  EXPECT_EQ(bubble->flags, 0x90u);
  EXPECT_EQ(bubble->sink, &window);
  EXPECT_EQ(bubble->title, "Tovrik");
  EXPECT_EQ(bubble->userParam, 0);
  EXPECT_EQ(bubble->html, Body(Row(20000, "<b>Дом</b> в 42 метрах - Купить хлеб")));
  EXPECT_EQ(bubble->rows, (Rows{{20000, "Дом", 42, "Купить хлеб"}}));
}

TEST_F(ReminderNotifierTest, LaterReminderAddsARowOldestFirstAndPopsUpAgain) {
  notifier->Add("Дом", "Купить хлеб", 42);
  notifier->Add("Работа", "Сдать отчёт", 7);

  // Both reminders share one bubble: the second Add updates it, with the same flags as a first
  // showing, instead of showing another.
  EXPECT_EQ(LastCall().op, Op::UPDATE);
  EXPECT_EQ(LastCall().flags, 0x90u);
  EXPECT_EQ(Shown()->html, Body(Row(20000, "<b>Дом</b> в 42 метрах - Купить хлеб") +
                                Row(20001, "<b>Работа</b> в 7 метрах - Сдать отчёт")));
  EXPECT_EQ(LastCall().rows,
            (Rows{{20000, "Дом", 42, "Купить хлеб"}, {20001, "Работа", 7, "Сдать отчёт"}}));
}

TEST_F(ReminderNotifierTest, WithdrawingUpdatesQuietlyAndTheLastOneRemovesTheBubble) {
  notifier->Add("A", "a", 1);
  notifier->Add("B", "b", 2);

  notifier->Remove(20000);
  EXPECT_EQ(LastCall().op, Op::UPDATE);
  // A removal sends 0x91 where an Add sends 0x90; the lowest bit alone sets the quiet update
  // apart.
  EXPECT_EQ(LastCall().flags, 0x91u);
  EXPECT_EQ(Shown()->html, Body(Row(20001, "<b>B</b> в 2 метрах - b")));
  EXPECT_EQ(LastCall().rows, (Rows{{20001, "B", 2, "b"}}));

  notifier->Remove(20001);
  EXPECT_EQ(LastCall().op, Op::REMOVE);
  EXPECT_EQ(LastCall().classId, CLASS_ID);
  EXPECT_EQ(LastCall().notificationId, BUBBLE);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(ReminderNotifierTest, RemovingAnAbsentIdStillBringsTheBubbleUpToDate) {
  // Nothing is listed yet, but the call still goes through to the shell as a removal of the
  // bubble.
  notifier->Remove(12345);
  EXPECT_EQ(LastCall().op, Op::REMOVE);

  notifier->Add("A", "a", 1);
  const std::string html = Shown()->html;
  notifier->Remove(12345);
  EXPECT_EQ(LastCall().op, Op::UPDATE);
  EXPECT_EQ(LastCall().flags, 0x91u);
  EXPECT_EQ(Shown()->html, html);
}

TEST_F(ReminderNotifierTest, LostBubbleIsShownAnewWithAllRowsAndPopsUp) {
  notifier->Add("A", "a", 1);
  notifier->Add("B", "b", 2);
  // The bubble goes away without the notifier being told, so its list still holds both reminders.
  shell.Dismiss(CLASS_ID, BUBBLE);

  notifier->Refresh(false);

  EXPECT_EQ(LastCall().op, Op::SHOW);
  ASSERT_NE(Shown(), nullptr);
  // Refresh was given false, yet a bubble that has to be shown anew carries 0x90, just as after an
  // Add.
  EXPECT_EQ(Shown()->flags, 0x90u);
  EXPECT_EQ(Shown()->sink, &window);
  EXPECT_EQ(Shown()->html, Body(Row(20000, "<b>A</b> в 1 метрах - a") +
                                Row(20001, "<b>B</b> в 2 метрах - b")));
  EXPECT_EQ(Shown()->rows, (Rows{{20000, "A", 1, "a"}, {20001, "B", 2, "b"}}));
}

TEST_F(ReminderNotifierTest, RemoveForWithdrawsTheLinkedEntryAndClearsTheLink) {
  ReminderLink kept;
  ReminderLink withdrawn;
  kept.Set(notifier->Add("A", "a", 1), 3);
  withdrawn.Set(notifier->Add("B", "b", 2), 4);

  // The link supplies the id to remove and is then reset to 0 in both fields; the other link keeps
  // 20000.
  notifier->RemoveFor(withdrawn);

  EXPECT_EQ(withdrawn.Id(), 0);
  EXPECT_EQ(withdrawn.LocationId(), 0u);
  EXPECT_EQ(kept.Id(), 20000);
  EXPECT_EQ(Shown()->html, Body(Row(20000, "<b>A</b> в 1 метрах - a")));
}

TEST_F(ReminderNotifierTest, ClearAndDestructionRemoveTheBubble) {
  notifier->Add("A", "a", 1);
  notifier->Clear();
  EXPECT_EQ(Shown(), nullptr);

  notifier->Add("B", "b", 2);
  // B is still listed here, so the removal comes from the destructor. The checks after it read
  // only the shell, as notifier is now null.
  notifier.reset();
  EXPECT_EQ(LastCall().op, Op::REMOVE);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(ReminderNotifierTest, ButtonPressReachesTheSinkAsEntryIdAndBubbleId) {
  notifier->Add("A", "a", 1);
  notifier->Add("B", "b", 2);

  // The second entry is pressed because the first has the bubble's own number, 20000, and could
  // not show which argument comes first.
  ASSERT_TRUE(shell.Press(CLASS_ID, BUBBLE, 20001));
  EXPECT_EQ(window.calls, std::vector<std::string>{"post 20001 20000"});
}

// User text goes into the body escaped: it shows as typed and cannot add markup
// or a button of its own.
TEST_F(ReminderNotifierTest, RowTextEscapesNameAndTaskText) {
  struct Case {
    std::string name;
    std::string text;
    std::string row;
  };
  // The second name tries to close its cell and add a button for id 1; its task text, already an
  // entity, must be escaped once more to show as typed. The third has printf placeholders that
  // must survive the filling of the row.
  const Case cases[] = {
      {"Fish & chips <cheap>", "Купить \"рыбу\" в 'ларьке'",
       "<b>Fish &amp; chips &lt;cheap&gt;</b> в 5 метрах - "
       "Купить &quot;рыбу&quot; в &#39;ларьке&#39;"},
      {"x</td><td><input type=button name='cmd:1' value='y'>", "&amp;",
       "<b>x&lt;/td&gt;&lt;td&gt;&lt;input type=button name=&#39;cmd:1&#39; "
       "value=&#39;y&#39;&gt;</b> в 5 метрах - &amp;amp;"},
      {"Ёлки %s %d", "", "<b>Ёлки %s %d</b> в 5 метрах - "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = notifier->Add(c.name, c.text, 5);
    EXPECT_EQ(Shown()->html, Body(Row(id, c.row)));
    EXPECT_EQ(Shown()->rows, (Rows{{id, c.name, 5, c.text}})) << "values stay as typed";
    // No entry has id 1, so a press could succeed only if the name's markup had become a real
    // button.
    EXPECT_FALSE(shell.Press(CLASS_ID, BUBBLE, 1));
    notifier->Remove(id);
  }
}

// The units and the translator are process-wide: each case puts them back.
class ReminderTextTest : public ReminderNotifierTest {
 protected:
  // Done in the destructor because it runs even when a fatal assertion ends the test early.
  ~ReminderTextTest() override {
    SetDisplayUnits(UnitSystem::Meters);
    InstallTextTranslator(nullptr);
  }
};

TEST_F(ReminderTextTest, DistanceIsGivenInTheUnitOfTheUsersUnits) {
  struct Case {
    UnitSystem units;
    const char* row;
  };
  // 100 metres is about 328.08 feet, shown as 328. Miles switches the row to feet, while Knots
  // stays with metres.
  const Case cases[]{
      {UnitSystem::Meters, "<b>Дом</b> в 100 метрах - a"},
      {UnitSystem::Miles, "<b>Дом</b> в 328 футах - a"},
      {UnitSystem::Knots, "<b>Дом</b> в 100 метрах - a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.units));
    SetDisplayUnits(c.units);
    const int id = notifier->Add("Дом", "a", 100);
    EXPECT_EQ(Shown()->html, Body(Row(id, c.row)));
    EXPECT_EQ(Shown()->rows[0].metres, 100) << "rows keep metres for the other shells";
    notifier->Remove(id);
  }
}

// What the installed translator gives is what the bubble says; the values go
// in as they are, whatever the translation does with its words.
TEST_F(ReminderTextTest, TextsGoThroughTheInstalledTranslator) {
  // Only the row pattern and the button caption are replaced; other texts come back unchanged. The
  // new pattern keeps its placeholders in the order name, distance, task.
  InstallTextTranslator([](const char* source) {
    const std::string text = source;
    if (text == "<b>%s</b> в %d метрах - %s") return std::string("<b>%s</b> %d meters away - %s");
    if (text == "Выполнить") return std::string("Done");
    return text;
  });
  const int id = notifier->Add("Home", "Buy %s", 42);
  EXPECT_EQ(Shown()->html,
            "<html><body><table><tr><td><b>Home</b> 42 meters away - Buy %s</td><td><input "
            "type=button name='cmd:" +
                std::to_string(id) + "' value='Done'></td></tr></table></body></html>");
}

TEST(ReminderNotifierRegistration, WritesTheClassOnlyWhenItsKeyIsMissing) {
  using Values = FakeRegistry::Values;
  const std::string key = ReminderNotifier::CLASS_KEY;
  const Values userValues{{"Options", 1u}, {"Wave", std::string("chime")}};
  const Values registered{{"", std::string("Tovrik")},
                          {"Options", 15u},
                          {"Duration", 0u},
                          {"Wave", std::string("notify")}};
  // Compared as a vector, so the order of the writes counts as well as their names.
  const std::vector<std::string> inOrder{"", "Options", "Duration", "Wave"};
  struct Case {
    const char* name;
    bool present;
    bool failOpen;
    bool failCreate;
    std::vector<std::string> writes;
    Values after;
  };
  const Case cases[] = {
      {"missing key is created and filled", false, false, false, inOrder, registered},
      {"existing key is left as the user set it", true, false, false, {}, userValues},
      {"key that cannot be opened is made anew", false, true, false, inOrder, registered},
      {"key that cannot be made writes nothing", false, false, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeNotificationShell shell;
    FakeRegistry registry;
    // Put straight into the map, so it does not count as a write and the expected list stays
    // empty.
    if (c.present) registry.keys[key] = userValues;
    registry.failOpen = c.failOpen;
    registry.failCreate = c.failCreate;
    ReminderNotifier notifier(shell, registry);

    notifier.Init(nullptr, "", "Tovrik");

    EXPECT_EQ(key, "ControlPanel\\Notifications\\{63110209-E4B2-4a26-8213-8D8331016DF3}");
    EXPECT_EQ(registry.writes, c.writes);
    // Indexing gives empty Values for a key that was never made, which is what the last case
    // expects.
    EXPECT_EQ(registry.keys[key], c.after);
    EXPECT_EQ(notifier.Add("A", "a", 1), 20000);  // the bubble works regardless
    EXPECT_NE(shell.Find(CLASS_ID, BUBBLE), nullptr);
  }
}

}  // namespace
}  // namespace tovrik
