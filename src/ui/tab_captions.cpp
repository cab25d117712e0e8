#include "ui/tab_captions.h"

#include <QFontMetrics>
#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QTabBar>

namespace velorin {

namespace {

// The width the tabs take, as the style sizes them for their whole captions (as the bar itself
// does, and a pixel more a tab, as the bar's own hint rounds up).
int tabsWidth(const QTabBar* bar) {
  const QFontMetrics metrics(bar->font());
  int needed = 0;
  for (int i = 0; i < bar->count(); ++i) {
    QStyleOptionTab option;
    option.initFrom(bar);
    option.shape = bar->shape();
    option.text = bar->tabText(i);
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar);
    const QSize contents(metrics.horizontalAdvance(option.text) + space, metrics.height());
    needed += bar->style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, bar).width() + 1;
  }
  return needed;
}

// A tab bar's style with the room around each caption as fitTabCaptions chooses it.
class TabSpaceStyle : public QProxyStyle {
 public:
  int space = -1;  // the style's own room when negative
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace && space >= 0) return space;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

void fitTabCaptions(QTabBar* bar, int width, double largestScale) {
  if (bar->count() == 0 || width <= 0) return;
  auto* style = dynamic_cast<TabSpaceStyle*>(bar->style());
  if (!style) {
    style = new TabSpaceStyle;
    style->setParent(bar);
    bar->setStyle(style);
  }
  const QFont base = bar->parentWidget()->font();
  const double largest = base.pointSizeF() * largestScale, smallest = base.pointSizeF() * 0.75;
  // Smaller type first, then less room around the captions: every caption whole.
  for (int space : {-1, 8}) {
    style->space = space;
    QFont font = base;
    for (double size = largest; size >= smallest - 1e-9; size -= 0.25) {
      font.setPointSizeF(size);
      if (bar->font() != font) bar->setFont(font);
      if (tabsWidth(bar) <= width) break;
    }
    if (tabsWidth(bar) <= width) break;
  }
  // Where nothing leaves room, the captions stay whole and the bar scrolls. (Setting the elide
  // mode also lays the tabs out again for the room chosen.)
  const bool fits = tabsWidth(bar) <= width;
  bar->setElideMode(fits ? Qt::ElideRight : Qt::ElideNone);
  bar->setUsesScrollButtons(!fits);
  for (int i = 0; i < bar->count(); ++i) bar->setTabToolTip(i, bar->tabText(i));
}

}  // namespace velorin
