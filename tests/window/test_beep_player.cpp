// The beep's player thread, with sounds that hang, fail or play.
#include "beep_player.h"

#include <QTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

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
bool RequestWhenFree(BeepPlayer& player)
{
    return QTest::qWaitFor([&] { return player.Request(); });
}

} // namespace

class BeepPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void requestsWhileASoundHangsAreDropped()
    {
        auto sound = std::make_shared<HungSound>();
        int fallbacks = 0;
        BeepPlayer player([sound] { return sound->Play(); }, [&] { ++fallbacks; });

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
            BeepPlayer player([sound] { sound->Play(); return false; }, [&] { ++fallbacks; });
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
        BeepPlayer player([&] { ++sounds; return false; }, [&] { ++fallbacks; });
        for (int expected = 1; expected <= 3; ++expected) {
            QVERIFY(RequestWhenFree(player));
            QTRY_COMPARE(fallbacks.load(), expected);
        }
        QCOMPARE(sounds.load(), 3);
    }

    void anUnusedPlayerStartsNoThread()
    {
        BeepPlayer player([] { return true; }, {});
    }
};

QTEST_GUILESS_MAIN(BeepPlayerTest)
#include "test_beep_player.moc"
