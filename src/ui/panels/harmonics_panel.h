#pragma once
// The harmonics tab, TSHarmonicas: the order of the harmonic chart (the spin edit SpinHarmonica,
// 2..360) under its caption GradIndHarm, and the grid DGHarmonicas of the harmonic chart (slot 0):
// each main point's harmonic longitude and the triangle of their mutual aspects.
#include <QSpinBox>
#include <QWidget>

#include "chart/chart_record.h"

class QLabel;

namespace velorin {

// The order of the harmonic: its arrows and arrow keys step round from 360 to 2 and from 2 to
// 360; a typed order is taken when the edit is left or Enter is pressed, brought within 2..360,
// so that every order can be typed digit by digit (1, 15, 150).
class HarmonicSpin : public QSpinBox {
  Q_OBJECT
 public:
  explicit HarmonicSpin(QWidget* parent = nullptr);

 protected:
  QValidator::State validate(QString& text, int& position) const override;
  void fixup(QString& text) const override;
};

class HarmonicGrid : public QWidget {
  Q_OBJECT
 public:
  explicit HarmonicGrid(QWidget* parent = nullptr);
  void setChart(const ChartRecord* harmonic);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const ChartRecord* chart_ = nullptr;
};

// The caption of the harmonic order: "     Harmonica  007" in the language in force.
QString harmonicCaption(int order);

class HarmonicsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit HarmonicsPanel(QWidget* parent = nullptr);
  // The harmonic chart of `order` (nullptr: none yet).
  void showChart(const ChartRecord* harmonic, int order);
  void applyLanguage();
  HarmonicSpin* spin() const { return spin_; }
  HarmonicGrid* grid() const { return grid_; }

 signals:
  // Another order taken by the spin edit.
  void orderChosen(int order);

 private:
  HarmonicSpin* spin_;
  QLabel* caption_;
  HarmonicGrid* grid_;
  int order_ = 2;
};

}  // namespace velorin
