#pragma once
// The status line: a read-only field that keeps its whole text (the
// commands and the TLM report read it) but, when the text is too long for
// it, shows it elided in the middle, so that both the start of a path and
// its file name stay visible. The whole text is its tooltip.

#include <QLineEdit>

namespace pelix3 {

class StatusLine final : public QLineEdit {
 public:
  explicit StatusLine(QWidget* parent);
  void ShowText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the field draws its text.
  QRect TextRect() const;
};

}  // namespace pelix3
