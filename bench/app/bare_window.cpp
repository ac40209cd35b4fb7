// The floor for the application benchmarks: a bare Qt Widgets window, a label
// in it, started and hidden the way tovrik is.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Like tovrik, hiding the window leaves the program running.
  QApplication::setQuitOnLastWindowClosed(false);
  QLabel window("Tovrik");
  window.show();
  return QApplication::exec();
}
