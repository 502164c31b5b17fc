#pragma once
// Ctrl+click and Ctrl+Space on a channel button ask for the channel in the
// chart's overlay, instead of choosing it alone as a plain click does.

#include <QHash>
#include <QObject>
#include <QPointer>

class QAbstractButton;

namespace pelix3 {

class OverlayClicks : public QObject {
  Q_OBJECT

 public:
  explicit OverlayClicks(QObject* parent) : QObject(parent) {}

  // Watches button, which stands for channel.
  void Watch(QAbstractButton* button, int channel);

 signals:
  void OverlayAsked(int channel);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QHash<QObject*, int> channels_;
  // The button a Ctrl+press went to: its release belongs to the overlay too,
  // even if Ctrl was let go first.
  QPointer<QAbstractButton> pressed_;
};

}  // namespace pelix3
