#pragma once
// The start-up screen TfSplash: a borderless window of 422 x 246 pixels, centred, showing the
// program's picture with the version line and the wait text in the interface language. The
// picture is "SPLASH.BMP" of the images folder when there is one, else one drawn here.
#include <QImage>
#include <QString>
#include <QWidget>

#include "data/startup.h"

namespace velorin {

class TfSplash : public QWidget {
 public:
  static constexpr int kWidth = 422;
  static constexpr int kHeight = 246;

  // `pictureFile` may be empty or name a missing file: the drawn picture is used then.
  explicit TfSplash(const StartUpScreenTexts& texts, const QString& pictureFile = {},
                    QWidget* parent = nullptr);

  QString versionLine() const { return versionLine_; }
  QString waitText() const { return waitText_; }
  // The screen as it is painted.
  QImage image() const;

  // Shows the screen in the middle of the primary screen and paints it at once.
  void showCentred();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString versionLine_, waitText_;
  QImage picture_;
};

// The program's own start-up picture, 422 x 246: a night sky with the zodiac wheel, the name
// and the edition word.
QImage drawSplashPicture();

}  // namespace velorin
