#include "mac_actions/ComputerPlan.h"

#include "mac_actions/readPlanFile.h"
#include "mac_actions/visibleText.h"
#include "mac_actions/wholeNumber.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <limits>

#include <unistd.h>

#include <sys/stat.h>

namespace orvo {
namespace {

constexpr const char* tooLarge = "The plan is too large or contains duplicate steps. Try a simpler request.";
constexpr const char* badTarget = "The plan contains an invalid app or step title.";
constexpr const char* badAction = "The plan requested an unsupported action.";
constexpr const char* badKey = "The plan requested an unsupported keyboard shortcut.";
constexpr const char* badText =
    "Typing steps support up to 2,000 characters on one line. Use separate Return steps for line breaks.";
constexpr const char* badAddress = "Only ordinary HTTP or HTTPS web addresses are supported.";
constexpr const char* badOpening = "An app-opening step contained unexpected data.";

QString repeated(const char* text, int count) {
    return QString::fromUtf8(text).repeated(count);
}

// The sentence that refuses the plan; empty when it passes.
std::string refusal(const ComputerPlan& plan) {
    const auto checked = plan.validated();
    if (checked) {
        EXPECT_EQ(*checked, plan);
        return {};
    }
    EXPECT_EQ(checked.error().domain, QStringLiteral("OrvoRuns"));
    EXPECT_EQ(checked.error().code, 1);
    return checked.error().message.toStdString();
}

std::string refusal(ComputerStep step) {
    return refusal(ComputerPlan{QStringLiteral("A plan"), {std::move(step)}});
}

std::string refusalOf(const char* action, const QString& value) {
    return refusal(ComputerStep{1, QStringLiteral("A step"), QLatin1String(action),
                                QStringLiteral("com.apple.TextEdit"), value});
}

ComputerStep opening(qint64 id) {
    return {id, QStringLiteral("Open Calculator"), QStringLiteral("open_app"),
            QStringLiteral("com.apple.calculator"), QString()};
}

ComputerPlan withSteps(int count) {
    ComputerPlan plan{QStringLiteral("Open an app"), {}};
    for (int i = 0; i < count; ++i)
        plan.steps.append(opening(i));
    return plan;
}

TEST(PlanLimits, HoldForTheWholePlan) {
    EXPECT_EQ(refusal(ComputerPlan{}), "");
    EXPECT_EQ(refusal(withSteps(12)), "");
    EXPECT_EQ(refusal(withSteps(13)), tooLarge);
    EXPECT_EQ(refusal(ComputerPlan{QString(), {opening(1), opening(1)}}), tooLarge);
    // A character is what a person sees as one: here a letter and its accent.
    EXPECT_EQ(refusal(ComputerPlan{repeated("e\u0301", 4000), {}}), "");
    EXPECT_EQ(refusal(ComputerPlan{repeated("e\u0301", 4001), {}}), tooLarge);
    // The whole plan is looked at before its steps.
    ComputerPlan plan = withSteps(13);
    plan.steps.first().app.clear();
    EXPECT_EQ(refusal(plan), tooLarge);
}

TEST(PlanLimits, HoldForTitleAndApp) {
    const auto titled = [](const QString& title) {
        ComputerStep step = opening(1);
        step.title = title;
        return refusal(step);
    };
    EXPECT_EQ(titled(repeated("👩‍🚀", 300)), "");
    EXPECT_EQ(titled(repeated("👩‍🚀", 301)), badTarget);
    EXPECT_EQ(titled(QString()), badTarget);

    const auto aimed = [](const QString& app) {
        ComputerStep step = opening(1);
        step.app = app;
        return refusal(step);
    };
    EXPECT_EQ(aimed(QStringLiteral("com.") + repeated("x", 155)), "");
    EXPECT_EQ(aimed(QStringLiteral("com.") + repeated("x", 156)), badTarget);
    EXPECT_EQ(aimed(QStringLiteral("com..TextEdit")), "");
    for (const char* app : {"", "TextEdit", ".TextEdit", "TextEdit.", "..", "com.apple.Text Edit",
                            "com.apple.\u00a0x", "com.apple.x\n", "com/apple.TextEdit"})
        EXPECT_EQ(aimed(QString::fromUtf8(app)), badTarget) << app;
}

TEST(PlanLimits, HoldForEachAction) {
    EXPECT_EQ(refusalOf("open_app", QStringLiteral(" ")), badOpening);
    EXPECT_EQ(refusalOf("shell", QStringLiteral("rm -rf /")), badAction);
    EXPECT_EQ(refusalOf("Open_app", QString()), badAction);
    EXPECT_EQ(refusalOf("key", QStringLiteral("return")), "");
    EXPECT_EQ(refusalOf("key", QStringLiteral("command+f")), "");
    for (const char* key : {"", "Return", "cmd+c", "command+q", "return "})
        EXPECT_EQ(refusalOf("key", QLatin1String(key)), badKey) << key;

    EXPECT_EQ(refusalOf("type_text", QString()), badText);
    EXPECT_EQ(refusalOf("type_text", repeated("😀", 1000)), "");
    EXPECT_EQ(refusalOf("type_text", repeated("😀", 1000) + u'x'), badText);
    EXPECT_EQ(refusalOf("type_text", QStringLiteral("C1 \u0085 passes")), "");
    for (const char* text : {"text\n", "\ttext", "te\x7fxt", "te\x1bxt"})
        EXPECT_EQ(refusalOf("type_text", QLatin1String(text)), badText) << text;
    EXPECT_EQ(refusalOf("type_text", QStringLiteral("nul") + QChar(u'\0')), badText);
}

TEST(PlanLimits, LetOnlyOrdinaryWebAddressesThrough) {
    for (const char* address :
         {"https://example.com", "HTTPS://EXAMPLE.COM/a?b=c&d#e", "http://127.0.0.1:8080/", "http://[::1]/x",
          "https://example.com/?user=a@b", "https://example.com/%20x"})
        EXPECT_EQ(refusalOf("open_url", QLatin1String(address)), "") << address;
    for (const char* address :
         {"", "file:///etc/passwd", "ftp://example.com", "example.com", "https:x", "https://",
          "https:///path", "https://me@example.com", "https://me:secret@example.com", "https://@example.com",
          "https://example.com\\@evil.test/", "https://example.com/a b", " https://example.com",
          "https://example.com\n", "https://ex\u00e4mple.com", "https://example.com/%zz", "https://[::1/",
          "javascript:alert(1)", "https://exa mple.com"})
        EXPECT_EQ(refusalOf("open_url", QString::fromUtf8(address)), badAddress) << address;
    const QString head = QStringLiteral("https://example.com/");
    EXPECT_EQ(refusalOf("open_url", head + repeated("x", 2048 - 20)), "");
    EXPECT_EQ(refusalOf("open_url", head + repeated("x", 2049 - 20)), badAddress);
}

TEST(PlanSchema, IsOneLineOf448Bytes) {
    const QByteArray& schema = ComputerPlan::schema();
    EXPECT_EQ(schema.size(), 448);
    const QJsonObject root = QJsonDocument::fromJson(schema).object();
    EXPECT_EQ(root[QStringLiteral("required")].toArray().size(), 2);
}

QByteArray step(const QByteArray& fields) {
    return R"({"explanation":"E","steps":[{)" + fields + "}]}";
}

TEST(PlanJson, IsReadAsWritten) {
    const auto plan = ComputerPlan::fromJson(step(
        R"("value":"a\"\u00e4😀","x":{"id":[1,{"id":2}],"steps":null},"app":"a.b","action":"key","title":"T","id":9007199254740993)"));
    ASSERT_TRUE(plan) << plan.error().message.toStdString();
    EXPECT_EQ(plan->explanation, QStringLiteral("E"));
    EXPECT_EQ(plan->steps, QList<ComputerStep>({{9007199254740993, QStringLiteral("T"), QStringLiteral("key"),
                                                 QStringLiteral("a.b"), QStringLiteral("a\"ä😀")}}));
    EXPECT_EQ(ComputerPlan::fromJson(plan->toJson()), *plan);
    EXPECT_EQ(ComputerPlan::fromJson(R"( {"steps":[],"more":[[]],"explanation":""} )"), ComputerPlan{});
}

TEST(PlanJson, IsRefusedWithAReasonWhenItIsNoPlan) {
    const QByteArray whole = R"("id":1,"title":"","action":"","app":"","value":"")";
    struct Case {
        QByteArray json;
        const char* reason;
    };
    const QList<Case> cases = {
        {"", "not valid JSON"},
        {"{", "not valid JSON"},
        {R"({"explanation":"","steps":[]} x)", "not valid JSON"},
        {"{\"explanation\":\"\xff\",\"steps\":[]}", "not valid JSON"},
        {R"({"explanation":"\ud800","steps":[]})", "not valid JSON"},
        {"\xef\xbb\xbf{}", "byte order mark"},
        {"[]", "The plan has the wrong type"},
        {"1", "The plan has the wrong type"},
        {R"({"steps":[]})", "\"explanation\" is missing"},
        {R"({"explanation":""})", "\"steps\" is missing"},
        {R"({"explanation":null,"steps":[]})", "\"explanation\" has the wrong type"},
        {R"({"explanation":"","steps":{}})", "\"steps\" has the wrong type"},
        {R"({"explanation":"","steps":"x"})", "\"steps\" has the wrong type"},
        {R"({"explanation":"","steps":[1]})", "Step 1 has the wrong type"},
        {R"({"explanation":"","explanation":"","steps":[]})", "\"explanation\" is there twice"},
        {step(whole + R"(,"value":"other")"), "\"value\" of step 1 is there twice"},
        {step(R"("id":1,"title":"","action":"","app":"")"), "\"value\" of step 1 is missing"},
        {step(R"("id":1.5,"title":"","action":"","app":"","value":"")"), "whole number"},
        {step(R"("id":9223372036854775808,"title":"","action":"","app":"","value":"")"), "whole number"},
        {step(R"("id":"1","title":"","action":"","app":"","value":"")"),
         "\"id\" of step 1 has the wrong type"},
        {step(R"("id":1,"title":[],"action":"","app":"","value":"")"), "\"title\" of step 1 has the wrong"},
        {step(R"("id":1,"title":true,"action":"","app":"","value":"")"), "\"title\" of step 1 has the wrong"},
        // Deep enough to exhaust the stack of a reader that recurses.
        {QByteArray(R"({"x":)") + QByteArray(2'000'000, '['), "not valid JSON"},
    };
    for (const Case& test : cases) {
        const auto plan = ComputerPlan::fromJson(test.json);
        ASSERT_FALSE(plan) << test.json.left(80).toStdString();
        EXPECT_NE(plan.error().message.toStdString().find(test.reason), std::string::npos)
            << test.json.left(80).toStdString() << ": " << plan.error().message.toStdString();
    }
}

TEST(WholeNumber, IsTheExactValueOrNothing) {
    constexpr auto none = std::nullopt;
    const struct {
        std::string_view json;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"7", 7},
        {"-7", -7},
        {"-0", 0},
        {"1.0", 1},
        {"1e2", 100},
        {"1E+2", 100},
        {"100e-2", 1},
        {"1.50e1", 15},
        {"0.5e1", 5},
        {"0e999999999999", 0},
        {"1.5", none},
        {"15e-1", none},
        {"1e19", none},
        {"1e999999999999", none},
        {"1e-999999999999", none},
        // A double has neither of these.
        {"9007199254740993", 9007199254740993},
        {"9007199254740993.0", 9007199254740993},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", none},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775809", none},
    };
    for (const auto& [json, value] : cases)
        EXPECT_EQ(wholeNumber(json), value) << json;
}

TEST(PlanFile, IsARegularFileOfAtMost60000Bytes) {
    QTemporaryDir folder;
    const FilePath file = FilePath::fromString(folder.filePath(QStringLiteral("plan.json")));
    const auto write = [&](qsizetype size) {
        QFile plan(file.display());
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        plan.write(QByteArray(size, ' '));
    };
    EXPECT_FALSE(readPlanFile(file));
    write(60'000);
    EXPECT_EQ(readPlanFile(file)->size(), 60'000);
    write(60'001);
    EXPECT_EQ(readPlanFile(file).error().message, QStringLiteral("The plan response was too large."));

    const FilePath link = file.parent().child("link");
    ASSERT_EQ(symlink(file.bytes().constData(), link.bytes().constData()), 0);
    EXPECT_FALSE(readPlanFile(link));
    const FilePath pipe = file.parent().child("pipe");
    ASSERT_EQ(mkfifo(pipe.bytes().constData(), 0600), 0);
    EXPECT_FALSE(readPlanFile(pipe));
}

TEST(VisibleText, WritesOutWhatCannotBeSeen) {
    EXPECT_EQ(visibleText(QStringLiteral("naïve 日本 a=b")), QStringLiteral("naïve 日本 a=b"));
    EXPECT_EQ(visibleText(QStringLiteral("a\u202Eb\u200B\u00A0\u2066\u0085")),
              QStringLiteral("a⟨U+202E⟩b⟨U+200B⟩⟨U+00A0⟩⟨U+2066⟩⟨U+0085⟩"));
    EXPECT_EQ(visibleText(QString::fromUtf8("\U000E0041\u3164")), QStringLiteral("⟨U+E0041⟩⟨U+3164⟩"));
}

}  // namespace
}  // namespace orvo
