/*
 * Checks the base services the platform stands on: dates as day counts, variants, number text,
 * name=value lists, UTF-8 text, workstation hooks and component ownership. The tests call the
 * library directly and share no fixture. Separators, clock and computer name are process-wide
 * state, so a test that changes one sets it back before it ends, and the tests that expect a
 * decimal comma depend on that. Near the end, Probe logs destruction and follows a watched
 * component for the ownership tests.
 */
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "platform/core/Workstation.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DateTime, DaysCountFromTheEpochOfThePlatform) {
    EXPECT_EQ(EncodeDate(1899, 12, 30).value, 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1).value, 2.0);
    EXPECT_EQ(EncodeDate(2026, 12, 17).value, 46373.0);
    // Time is the fraction of a day, 3 / 24 = 0.125, which is why a date and a time combine by
    // plain addition.
    EXPECT_DOUBLE_EQ(EncodeTime(3, 0, 0).value, 0.125);
    const DateParts p = DecodeDateTime(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59).value);
    EXPECT_EQ(p.year, 2024);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 23);
    EXPECT_EQ(p.second, 59);
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 17)), 5); // a Thursday
    // February 2026 has 28 days, so the 31st is held at the month's last day and does not run over
    // into March.
    EXPECT_EQ(IncMonth(EncodeDate(2026, 1, 31)), EncodeDate(2026, 2, 28));
    EXPECT_THROW(EncodeDate(2025, 2, 29), EConvertError);
}

TEST(DateTime, TextFormsRoundTrip) {
    const TDateTime dt = EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9).value;
    EXPECT_EQ(DateToStr(dt), "05/03/2026");
    EXPECT_EQ(DateTimeToStr(dt), "05/03/2026 14:07:09");
    EXPECT_EQ(DateTimeToStr(DateOf(dt)), "05/03/2026");
    EXPECT_EQ(DateTimeToIso(dt), "2026-03-05 14:07:09");
    EXPECT_EQ(StrToDateTime("05/03/2026 14:07:09"), dt);
    EXPECT_EQ(IsoToDateTime("2026-03-05 14:07:09"), dt);
    EXPECT_EQ(IsoToDateTime("2026-03-05"), DateOf(dt));
    TDateTime out;
    // The texts fail for different reasons: empty, a day the month lacks, no year, hour 25,
    // letters.
    for (const char* bad : {"", "31/02/2026", "1/2", "05/03/2026 25:00", "abc"})
        EXPECT_FALSE(TryStrToDateTime(bad, out)) << bad;
}

TEST(Variant, ConvertsAsThePlatformDoes) {
    EXPECT_TRUE(Variant().IsNull());
    EXPECT_EQ(Variant().AsString(), "");
    EXPECT_EQ(Variant().AsInteger(), 0);
    EXPECT_EQ(Variant(42).AsString(), "42");
    EXPECT_EQ(Variant(2.5).AsString(), "2,5");
    EXPECT_EQ(Variant("12").AsInteger(), 12);
    EXPECT_DOUBLE_EQ(Variant("1,25").AsFloat(), 1.25);
    EXPECT_THROW(Variant("1.25").AsFloat(), EConvertError);
    EXPECT_THROW(Variant("abc").AsInteger(), EConvertError);
    EXPECT_EQ(Variant(EncodeDate(2026, 1, 2)).AsString(), "02/01/2026");
    // Integer and float compare by value, but a number does not equal a text with the same digits,
    // and null differs from 0 even though it converts to 0.
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_FALSE(Variant(1) == Variant("1"));
    EXPECT_FALSE(Variant() == Variant(0));
}

TEST(Format, NumbersWithTheWorkstationSeparators) {
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
    EXPECT_EQ(StrToIntDef("x", 7), 7);
    EXPECT_EQ(StrToIntDef(" 3 ", 7), 3);
    EXPECT_DOUBLE_EQ(RoundTo(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(RoundTo(-2.5, 0), -3.0);
    CurrentFormatSettings().decimalSeparator = '.';
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
    CurrentFormatSettings().decimalSeparator = ',';
}

TEST(StringList, ValuesByNameWithoutRegardToCase) {
    TStringList list("USER NAME=comprador\r\nLANGUAGE=3\nEMPTY=\n");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Value("language"), "3");
    EXPECT_EQ(list.Value("missing"), "");
    list.SetValue("Language", "2");
    // The whole entry is replaced, name included, so the casing of the last call stays.
    EXPECT_EQ(list[1], "Language=2");
    // Setting an empty value removes the entry, while EMPTY= read from text remains.
    list.SetValue("LANGUAGE", "");
    EXPECT_EQ(list.IndexOfName("language"), -1);
    EXPECT_EQ(list.Text(), "USER NAME=comprador\nEMPTY=\n");
    EXPECT_THROW(list[5], Exception);
}

TEST(Text, Utf8AwareCaseAndLength) {
    EXPECT_EQ(UpperCase("ação é"), "AÇÃO É");
    EXPECT_EQ(LowerCase("NÚMERO"), "número");
    EXPECT_TRUE(SameText("Número Ordem", "NÚMERO ORDEM"));
    // Characters are counted, not bytes: "ação" is 4 characters in 6 bytes. Utf8Copy counts
    // positions from 0.
    EXPECT_EQ(Utf8Length("ação"), 4);
    EXPECT_EQ(Utf8Copy("ação", 1, 2), "çã");
    EXPECT_EQ(Trim("  x y \t"), "x y");
    EXPECT_EQ(RemoveAccents("Açougue São João"), "Acougue Sao Joao");
    EXPECT_EQ(ReplaceAll("a*BDE*b*BDE*", "*BDE*", ""), "ab");
}

TEST(Workstation, ClockAndNameAreReplaceable) {
    workstation::SetClock([] { return EncodeDate(2020, 1, 1); });
    EXPECT_EQ(workstation::Now(), EncodeDate(2020, 1, 1));
    // An empty function brings the real clock back.
    workstation::SetClock({});
    EXPECT_GT(workstation::Now().value, EncodeDate(2025, 1, 1).value);
    workstation::SetComputerName([] { return "CAIXA01"; });
    EXPECT_EQ(workstation::ComputerName(), "CAIXA01");
    workstation::SetComputerName({});
}

#include "platform/core/Component.h"

namespace {
// The log is not owned and must outlive the component, because the destructor still writes to it.
struct Probe : TComponent {
    using TComponent::TComponent;
    std::vector<std::string>* log = nullptr;
    TComponent* watched = nullptr;
    ~Probe() override {
        if (log) log->push_back("free " + Name());
    }
    void Notification(TComponent* c, TOperation op) override {
        if (op == TOperation::opRemove && c == watched) watched = nullptr;
    }
};
} // namespace

TEST(Component, OwnerFreesInReverseOrderAndFreedOnesLeave) {
    std::vector<std::string> log;
    {
        TComponent form;
        auto* a = CreateComponent<Probe>(&form, "Edit1");
        auto* b = CreateComponent<Probe>(&form, "B_Novo");
        auto* c = CreateComponent<Probe>(&form, "Temp");
        a->log = b->log = c->log = &log;
        EXPECT_EQ(form.FindComponent("b_novo"), b);
        EXPECT_EQ(form.FindComponent("missing"), nullptr);
        // Deleting by hand also takes the component off its owner's list; otherwise form would
        // free it a second time.
        delete c;
        EXPECT_EQ(form.ComponentCount(), 2);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"free Temp", "free B_Novo", "free Edit1"}));
}

TEST(Component, FreeNotificationClearsReferencesAcrossOwners) {
    TComponent formA, formB;
    auto* source = CreateComponent<Probe>(&formA, "DataSource1");
    auto* control = CreateComponent<Probe>(&formB, "DBEdit1");
    control->watched = source;
    // The two components have different owners, so this request is what gets control told before
    // its pointer dangles.
    control->FreeNotification(source);
    delete source;
    EXPECT_EQ(control->watched, nullptr);
}
