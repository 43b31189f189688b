// The X server's key events as they arrive, through the filter that keeps
// auto-repeated presses from the program.
#include "repeated_key_filter.h"

#include <QTest>

#include <xcb/xcb.h>

#include <vector>

using namespace Trelvo_counter2;

namespace {

// One key event as the server sends it: press or release, key, time (ms).
struct Key {
    bool press;
    std::uint8_t keycode;
    std::uint32_t time;
};

constexpr std::uint8_t kSpace = 65;
constexpr std::uint8_t kA = 38;

Key Press(std::uint8_t keycode, std::uint32_t time) { return { true, keycode, time }; }
Key Release(std::uint8_t keycode, std::uint32_t time) { return { false, keycode, time }; }

// The presses that got through, as their times.
QList<std::uint32_t> PressesLetThrough(const std::vector<Key>& keys)
{
    RepeatedKeyFilter filter;
    QList<std::uint32_t> through;
    for (const Key& key : keys) {
        xcb_key_press_event_t event {};
        event.response_type = key.press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        event.detail = key.keycode;
        event.time = key.time;
        const bool swallowed = filter.nativeEventFilter("xcb_generic_event_t", &event, nullptr);
        if (!key.press && swallowed)
            through << 0xFFFFFFFF; // a release must always go on
        if (key.press && !swallowed)
            through << key.time;
    }
    return through;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Key>)

class RepeatedKeyFilterTest : public QObject {
    Q_OBJECT

private slots:
    void presses_data()
    {
        QTest::addColumn<std::vector<Key>>("keys");
        QTest::addColumn<QList<std::uint32_t>>("through");

        std::vector<Key> held { Press(kSpace, 1000) };
        for (std::uint32_t t = 1200; t <= 8000; t += 33) // 200 ms delay, 33 ms interval
            held.insert(held.end(), { Release(kSpace, t), Press(kSpace, t) });
        held.push_back(Release(kSpace, 8020));
        QTest::newRow("space held 7 s, fast repeat") << held << QList<std::uint32_t> { 1000 };

        QTest::newRow("quick taps") << std::vector<Key> { Press(kSpace, 1000), Release(kSpace, 1040),
            Press(kSpace, 1041), Release(kSpace, 1090), Press(kSpace, 1100), Release(kSpace, 1150) }
                                    << QList<std::uint32_t> { 1000, 1041, 1100 };

        // Another key's press at the moment of a release is a person's.
        QTest::newRow("another key at the moment of a release")
            << std::vector<Key> { Press(kA, 1000), Release(kA, 1100), Press(kSpace, 1100), Release(kSpace, 1200) }
            << QList<std::uint32_t> { 1000, 1100 };

        // Two keys held together: the server repeats the last one pressed.
        QTest::newRow("two keys held") << std::vector<Key> { Press(kA, 1000), Press(kSpace, 1010),
            Release(kSpace, 1210), Press(kSpace, 1210), Release(kSpace, 1243), Press(kSpace, 1243),
            Release(kA, 1250), Release(kSpace, 1260) }
                                       << QList<std::uint32_t> { 1000, 1010 };
    }
    void presses()
    {
        QFETCH(std::vector<Key>, keys);
        QFETCH(QList<std::uint32_t>, through);
        QCOMPARE(PressesLetThrough(keys), through);
    }

    void otherEventsPassAndDoNotPairUp()
    {
        RepeatedKeyFilter filter;
        xcb_key_release_event_t release {};
        release.response_type = XCB_KEY_RELEASE;
        release.detail = kSpace;
        release.time = 1000;
        QVERIFY(!filter.nativeEventFilter("xcb_generic_event_t", &release, nullptr));
        xcb_focus_in_event_t focus {};
        focus.response_type = XCB_FOCUS_IN;
        QVERIFY(!filter.nativeEventFilter("xcb_generic_event_t", &focus, nullptr));
        // Not an X event at all: left alone.
        QVERIFY(!filter.nativeEventFilter("windows_generic_MSG", &release, nullptr));
    }
};

QTEST_GUILESS_MAIN(RepeatedKeyFilterTest)
#include "test_repeated_key_filter.moc"
