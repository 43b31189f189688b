// The least a Qt Widgets program can do for this job: a fixed-size window of
// the counter's size with one label that a 300 ms timer sets to the clock.
// The benchmarks hold the counter against it.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor_window"));
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.setFixedSize(789, 393);
    QLabel clock(&window);
    clock.setGeometry(573, 19, 203, 32);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &clock, [&clock] {
        clock.setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/d  H:mm :ss")));
    });
    timer.start(300);
    window.show();
    return application.exec();
}
