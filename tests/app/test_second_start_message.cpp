// The messages a second start sends the running counter: the counter acts on
// a known message, whole and alone, and on nothing else.
#include "second_start_message.h"

#include <QTest>

#include <optional>
#include <string>

using namespace Trelvo_counter2;

// Feeds byte strings to RequestIn and checks what it makes of each: the exact message gives its
// request, and a shorter, longer or altered one gives an empty optional. Many rows are cut or
// built from kFront, which comes from MessageOf itself, so they follow the real wording. The last
// test goes the other way, from request to message and back. These declarations let both types
// pass through Qt Test's data columns.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::optional<Trelvo_counter2::SecondStartRequest>)

namespace {

// An owned string, so that the rows can cut it and join it with +.
const std::string kFront(MessageOf(SecondStartRequest::kComeToTheFront));

} // namespace

class SecondStartMessageTest : public QObject {
    Q_OBJECT

private slots:
    void requestIn_data()
    {
        QTest::addColumn<std::string>("message");
        QTest::addColumn<std::optional<SecondStartRequest>>("request");
        const std::optional<SecondStartRequest> none;
        const std::optional<SecondStartRequest> front = SecondStartRequest::kComeToTheFront;

        QTest::newRow("the front message") << kFront << front;
        QTest::newRow("nothing") << std::string() << none;
        QTest::newRow("a line end alone") << std::string("\n") << none;
        QTest::newRow("without its line end") << kFront.substr(0, kFront.size() - 1) << none;
        QTest::newRow("its first half") << kFront.substr(0, kFront.size() / 2) << none;
        QTest::newRow("twice") << kFront + kFront << none;
        QTest::newRow("followed by a byte") << kFront + "x" << none;
        QTest::newRow("after a space") << " " + kFront << none;
        QTest::newRow("in capitals") << std::string("TRELVO-COUNTER FRONT\n") << none;
        QTest::newRow("with a Windows line end") << kFront.substr(0, kFront.size() - 1) + "\r\n" << none;
        // The length is given because a plain literal would end at the zero: 14 characters, the
        // zero, 5 letters and the line end make 21 bytes.
        QTest::newRow("with a zero byte inside") << std::string("trelvo-counter\0front\n", 21) << none;
        // Appending "\0" as a literal would add nothing, and the row would repeat the front
        // message.
        QTest::newRow("a zero byte after it") << kFront + std::string(1, '\0') << none;
        QTest::newRow("an unknown request") << std::string("trelvo-counter count\n") << none;
        QTest::newRow("another program's words") << std::string("GET / HTTP/1.0\r\n\r\n") << none;
        QTest::newRow("a long line") << std::string(4096, 'x') << none;
    }

    void requestIn()
    {
        QFETCH(std::string, message);
        QFETCH(std::optional<SecondStartRequest>, request);
        QCOMPARE(RequestIn(message), request);
    }

    // Every request's message reads back as that request, and the channel's
    // limit lets it through.
    void everyMessageReadsBackAndFits()
    {
        // Listed by hand: a request added to the enum is tested only once it stands here too.
        for (const SecondStartRequest request : { SecondStartRequest::kComeToTheFront }) {
            const std::string_view message = MessageOf(request);
            QVERIFY(!message.empty());
            QCOMPARE(RequestIn(message), std::optional<SecondStartRequest>(request));
            QVERIFY(message.size() <= LongestSecondStartMessage());
        }
    }
};

QTEST_GUILESS_MAIN(SecondStartMessageTest)
#include "test_second_start_message.moc"
