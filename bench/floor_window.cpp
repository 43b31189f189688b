// The least a Qt Widgets program can do for this job: a fixed-size window of
// the counter's size with one label that a 300 ms timer sets to the clock.
// The benchmarks hold the counter against it.
//
// Bare, its first frame has no text at all: the label stays empty until the
// first tick. With --text (the text floor) the label shows the time before
// the window does, so the first frame draws one line of text.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    const bool textFirst = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor_window"));
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.setFixedSize(789, 393);
    QLabel clock(&window);
    clock.setGeometry(573, 19, 203, 32);
    const auto showTime = [&clock] {
        clock.setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/d  H:mm :ss")));
    };
    if (textFirst)
        showTime();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &clock, showTime);
    timer.start(300);
    window.show();
    return application.exec();
}
