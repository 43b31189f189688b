// The beep's player thread, with sounds that hang, fail or play.
#include "beep_player.h"
#include "platform_beep.h"

#include <QFile>

#include <QTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

using namespace Trelvo_counter2;

namespace {

// A sound system that hangs until the test lets it go.
struct HungSound {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    std::atomic<int> started { 0 }, finished { 0 };

    bool Play()
    {
        ++started;
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return released; });
        ++finished;
        return true;
    }
    void Release()
    {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }
};

// Asks until the player takes the request (it is free once a sound ended).
bool RequestWhenFree(BeepPlayer& player, BeepKind kind = BeepKind::Count)
{
    return QTest::qWaitFor([&] { return player.Request(kind); });
}

} // namespace

class BeepPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void requestsWhileASoundHangsAreDropped()
    {
        auto sound = std::make_shared<HungSound>();
        int fallbacks = 0;
        BeepPlayer player([sound](BeepKind) { return sound->Play(); }, [&] { ++fallbacks; });

        QVERIFY(player.Request()); // returns although the sound never ends
        QTRY_COMPARE(sound->started.load(), 1);
        for (int i = 0; i < 100; ++i)
            QVERIFY(!player.Request());
        QCOMPARE(sound->started.load(), 1);

        sound->Release();
        QTRY_COMPARE(sound->finished.load(), 1);
        QVERIFY(RequestWhenFree(player)); // free again once the sound has ended
        QTRY_COMPARE(sound->finished.load(), 2);
        QCOMPARE(fallbacks, 0);
    }

    void closingDoesNotWaitForAHungSound()
    {
        auto sound = std::make_shared<HungSound>();
        std::atomic<int> fallbacks { 0 };
        {
            BeepPlayer player([sound](BeepKind) { sound->Play(); return false; }, [&] { ++fallbacks; });
            QVERIFY(player.Request());
            QTRY_COMPARE(sound->started.load(), 1);
        } // the player is gone while its sound still hangs
        sound->Release();
        QTRY_COMPARE(sound->finished.load(), 1);
        // The player's thread has ended once it let go of the sound it held.
        QTRY_COMPARE(sound.use_count(), 1L);
        QCOMPARE(fallbacks.load(), 0); // nothing reaches back into a closed program
    }

    void aSoundThatCannotPlayFallsBack()
    {
        std::atomic<int> sounds { 0 }, fallbacks { 0 };
        BeepPlayer player([&](BeepKind) { ++sounds; return false; }, [&] { ++fallbacks; });
        for (int expected = 1; expected <= 3; ++expected) {
            QVERIFY(RequestWhenFree(player));
            QTRY_COMPARE(fallbacks.load(), expected);
        }
        QCOMPARE(sounds.load(), 3);
    }

    // The goal's beep reaches the sound as the goal's, and plays a sound of
    // the theme other than the count's.
    void eachKindPlaysItsOwnSound()
    {
        std::mutex mutex;
        std::vector<BeepKind> played;
        BeepPlayer player(
            [&](BeepKind kind) {
                std::lock_guard lock(mutex);
                played.push_back(kind);
                return true;
            },
            {});
        for (BeepKind kind : { BeepKind::Count, BeepKind::GoalReached, BeepKind::Count }) {
            const std::size_t before = [&] { std::lock_guard lock(mutex); return played.size(); }();
            QVERIFY(RequestWhenFree(player, kind));
            QTRY_VERIFY([&] { std::lock_guard lock(mutex); return played.size() == before + 1; }());
        }
        QVERIFY((played == std::vector<BeepKind> { BeepKind::Count, BeepKind::GoalReached, BeepKind::Count }));

        const QString count = CanberraEventId(BeepKind::Count), goal = CanberraEventId(BeepKind::GoalReached);
        QVERIFY(count != goal);
        for (const QString& id : { count, goal })
            QVERIFY2(QFile::exists("/usr/share/sounds/freedesktop/stereo/" + id + ".oga"), qPrintable(id));
    }

    void anUnusedPlayerStartsNoThread()
    {
        BeepPlayer player([](BeepKind) { return true; }, {});
    }
};

QTEST_GUILESS_MAIN(BeepPlayerTest)
#include "test_beep_player.moc"
