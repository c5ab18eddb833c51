// The peer of the start-up benchmark: a bare full-screen Qt Widgets program showing a start
// screen (a title, a line of text and a button on a grey window).
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.setStyleSheet(QStringLiteral("background: #c0c0c0"));
  auto* layout = new QVBoxLayout(&window);
  auto* title = new QLabel(QStringLiteral("START"));
  QFont f = title->font();
  f.setPointSize(28);
  title->setFont(f);
  layout->addWidget(title, 0, Qt::AlignCenter);
  layout->addWidget(new QLabel(QStringLiteral("Eine Show starten")), 0, Qt::AlignCenter);
  layout->addWidget(new QPushButton(QStringLiteral("Start SHOW")), 0, Qt::AlignCenter);
  window.setGeometry(QGuiApplication::primaryScreen()->geometry());
  window.showFullScreen();
  return app.exec();
}
