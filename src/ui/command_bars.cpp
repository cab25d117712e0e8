#include "ui/command_bars.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "ui/launcher.h"
#include "ui/main_window.h"

namespace velorin {

namespace {

// A menu of the bar's own, named for its caption.
QMenu* ownMenu(TFormB& launcher, const char* name) {
  auto* menu = new QMenu(&launcher);
  menu->setObjectName(name);
  return menu;
}

void addItems(TFormB& launcher, QWidget& to, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (*name == '\0') {
      auto* separator = new QAction(&to);
      separator->setSeparator(true);
      to.addAction(separator);
    } else if (QAction* a = launcher.item(name)) {
      to.addAction(a);
    }
  }
}

}  // namespace

void installCommandBars(TFormB& launcher, TFormP& window) {
  auto* menus = new QMenuBar;
  menus->setObjectName("MMComandos");

  QMenu* chart = ownMenu(launcher, "mnMapa");
  addItems(launcher, *chart,
           {"imNovoMapa", "imRepoeRadical", "acArquivos", "", "acSinastria", "acRevolucao",
            "acTabelas", "", "acMinimizar", "acFim"});
  menus->addMenu(chart);
  menus->addMenu(launcher.menu("PopupMundial"));
  QMenu* printing = launcher.menu("PopupImpressao");
  menus->addMenu(printing);
  QMenu* options = ownMenu(launcher, "mnOpcoes");
  addItems(launcher, *options, {"acConfiguracao", "acMostraLancador", ""});
  options->addMenu(launcher.menu("PopupIdiomas"));
  menus->addMenu(options);
  menus->addMenu(launcher.menu("PopupAjuda"));

  auto* tools = new QToolBar;
  tools->setObjectName("TBComandos");
  tools->setMovable(false);
  tools->setIconSize(QSize(22, 22));
  addItems(launcher, *tools, {"imNovoMapa", "acArquivos"});
  // The mundane commands are a menu: its button opens it at once, with the launcher's globe
  // (a menu bar's item with an icon would show the icon alone) and the menu's title as hint.
  QMenu* mundane = launcher.menu("PopupMundial");
  auto* globe = new QToolButton(tools);
  globe->setObjectName("TBMundial");
  globe->setMenu(mundane);
  globe->setPopupMode(QToolButton::InstantPopup);
  globe->setIcon(launcher.button(3)->icon());
  const auto hint = [globe, mundane] {
    globe->setToolTip(QString(mundane->title()).remove('&'));
    globe->setEnabled(mundane->menuAction()->isEnabled());
  };
  QObject::connect(mundane->menuAction(), &QAction::changed, globe, hint);
  hint();
  tools->addWidget(globe);
  addItems(
      launcher, *tools,
      {"acSinastria", "acRevolucao", "acTabelas", "", "imImpressao", "acConfiguracao", "imIndice"});

  window.setCommandBars(menus, tools);
}

}  // namespace velorin
