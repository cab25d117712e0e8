/*
 * Holds the caption lists of the launcher, the data-entry dialog and the main window as fixed
 * arrays, plus the keys of the technique tabs, and hands each one out as a span over its array.
 * applyCaptions walks a list in order. For each entry it gathers the matching objects and joins
 * the prefix, the language table's text and the suffix. It then picks the property that the
 * entry's target calls for on each object and sets it. A control listed twice, once per target,
 * gets both its caption and its tool tip.
 */
#include "data/captions.h"

#include <QMetaProperty>
#include <QVariant>

namespace velorin {

namespace {

// These are short names for the three targets, used only to keep each table entry on one line.
constexpr auto C = CaptionTarget::Caption;
constexpr auto H = CaptionTarget::Hint;
constexpr auto W = CaptionTarget::Window;

// Entries are applied in list order, so if two entries set the same property of one control, the
// later one wins. Entries such as "acSinastria" put the "..." suffix after the translated word.
const Caption kLauncher[] = {
    {"imNovoMapa", C, "imNovo Mapa"},
    {"imRepoeRadical", C, "imRepoe Mapa"},
    {"BTNovoMapa", H, "Calcula novo mapa"},
    {"BTArquivos", H, "ManutencaoArquivos"},
    {"imFasesLua", C, "imLunacao"},
    {"imIngresso", C, "imIngresso"},
    {"imConjuncoes", C, "imConjuncoes"},
    {"imConjuncoesDesenvolvimento", C, "imDesenvolvimento"},
    {"imConjuncoesMapa", C, "imMapa"},
    {"imEventosCeu", C, "Eventos do ceu"},
    {"BTMundial", H, "Mundial"},
    {"BTSinastria", H, "Sinastria"},
    {"BTRevolucao", H, "Revolucao"},
    {"BTTabelas", H, "Tabelas"},
    {"imMapaAtual", C, "imMapaAtual"},
    {"imImpressao", C, "imImpressao"},
    {"imImprimePreto", C, "imImprimePreto"},
    {"imConfPaginaImpressa", C, "imConfigura Pagina"},
    {"imConfiguraImpressao", C, "imConfiguraImpressao"},
    {"BTImpressao", H, "Imprime o mapa atual"},
    {"BTConfiguracao", H, "Configuracao"},
    {"BTHelp", H, "Ajuda"},
    {"BTIdiomas", H, "Idioma"},
    {"imIndice", C, "imIndice"},
    {"imSobre", C, "imSobre"},
    {"BTMinimizar", H, "Minimizar"},
    {"BTFim", H, "Sair do Velorin"},
    // The same commands in the main window's menu bar and tool bar.
    {"mnMapa", C, "mnMapa"},
    {"PopupMundial", C, "mnMundial"},
    {"PopupImpressao", C, "mnImpressao"},
    {"mnOpcoes", C, "mnOpcoes"},
    {"PopupIdiomas", C, "Idioma"},
    {"PopupAjuda", C, "mnAjuda"},
    {"acArquivos", C, "acArquivos"},
    {"acSinastria", C, "Sinastria", "", "..."},
    {"acRevolucao", C, "Revolucao", "", "..."},
    {"acTabelas", C, "Tabelas", "", "..."},
    {"acConfiguracao", C, "Configuracao", "", "..."},
    {"acMinimizar", C, "Minimizar"},
    {"acFim", C, "Sair do Velorin"},
    {"acMostraLancador", C, "acMostraLancador"},
};

// An empty control name is the window itself.
const Caption kDataEntry[] = {
    {"", W, "Entrada de Dados"},
    {"LBNome", C, "EntNome"},
    {"LBData", C, "EntData"},
    {"CHBAC", C, "AC"},
    {"CHBGregoriano", C, "Greg"},
    {"LBHora", C, "EntHora"},
    {"LBLocal", C, "EntLocal"},
    {"LBFuso", C, "EntFuso"},
    {"CHBHorVerao", C, "Horario especial"},
    {"LBLatitude", C, "EntLat"},
    {"LBLongitude", C, "EntLong"},
    {"DB_EDIdentif", H, "IdentificadorArquivo"},
    {"imIdentificador", C, "imIdentificador"},
    {"imTodos", C, "imTodos"},
    {"imUltimosMapas", C, "imUltimos mapas"},
    {"BTOK", C, "Calcular"},
    {"BTSalvar", C, "Gravar"},
    {"BTCancelar", C, "Cancelar"},
    {"BTAjuda", C, "Ajuda"},
    {"BTLuaNova", H, "Lua Nova"},
    {"BTLuaCrescente", H, "Lua Crescente"},
    {"BTLuaCheia", H, "Lua Cheia"},
    {"BTLuaMinguante", H, "Lua Minguante"},
};

// A control may appear twice, as "BTResultMapaG" does: the C entry sets its text and the H entry
// sets its tool tip, each from a different key. The " " suffix on the gradient labels and the "&"
// prefix on "imGraus" and "imMinutos" are added around the translated text; they are not looked
// up.
const Caption kMainWindow[] = {
    {"BTResultMapaG", C, "BtnResultados"},
    {"BTResultMapaG", H, "ResultadosDetalhados"},
    {"BTPontosMapaG", C, "BtnPontos"},
    {"BTPontosMapaG", H, "PontosMediosArabicos"},
    {"BTComplementosMapaG", C, "BtnComplementos"},
    {"BTComplementosMapaG", H, "Estrelas/ Harmonicas"},
    {"TSAspectos", C, "Aspectos"},
    {"LBAplicativos", C, "Aspectos Aplicativos"},
    {"LBSeparativos", C, "Aspectos Separativos"},
    {"TSCoordenadas", C, "Coordenadas"},
    {"TSCasas", C, "Casas"},
    {"TSDial", C, "Dial/ Enquadr"},
    {"TSPtMedios", C, "Medios"},
    {"GradIndDecPtMed", C, "Decl", "", " "},
    {"LBDecPtMed", H, "Declinacao do Ponto"},
    {"GradIndCasaPtMed", C, "Casa", "", " "},
    {"LBCasaPtMed", H, "CasaDoPontoNoMapa"},
    {"TSPtArabicos", C, "Arabicos"},
    {"GradNomePtArab", H, "NomePontoArabico"},
    {"GradIndLgPtArab", C, "Long", "", " "},
    {"LBLgPtArab", H, "Longitude do ponto"},
    {"GradIndCasaPtArab", C, "Casa", "", " "},
    {"LBCasaPtArab", H, "CasaDoPontoNoMapa"},
    {"LBFormulaPtArab", H, "Formula do ponto"},
    {"BTSortAlfaPtArab", H, "Ordem Alfabetica"},
    {"BTSortZodPtArab", H, "Ordem Zodiacal"},
    {"TSEstrelas", C, "Estrelas"},
    {"GradNomeEstrela", H, "HintEstrela"},
    {"BVDetEstrelas", H, "CoordenadasEstrela"},
    {"GradIndLgEstrela", C, "Long", "", " "},
    {"LBLgEstrela", H, "Longitude da estrela"},
    {"GradIndLatEstrela", C, "Latit", "", " "},
    {"LBLatEstrela", H, "Latitude da estrela"},
    {"GradIndAREstrela", C, "AR", "", " "},
    {"LBAREstrela", H, "AscensaoRetaEstrela"},
    {"GradIndDeclEstrela", C, "Decl", "", " "},
    {"LBDeclEstrela", H, "DeclinacaoEstrela"},
    {"GradIndCasaEstrela", C, "Casa", "", " "},
    {"LBCasaEstrela", H, "CasaDaEstrelaNoMapa"},
    {"GradIndMagnitudeEstrela", C, "Magnitude", "", " "},
    {"LBMagnitudeEstrela", H, "MagnitudeDaEstrela"},
    {"BTSortAlfaEstrela", H, "Ordem Alfabetica"},
    {"BTSortZodEstrela", H, "Ordem Zodiacal"},
    {"TSHarmonicas", C, "Harmonicas"},
    {"TSProgRev", C, "Progressao"},
    {"GradProgRev", C, "ProgressaoAscRev"},
    {"PNHeaderAspecto", C, "Aspecto"},
    {"imMapaPadrao", C, "popMapa Padrao"},
    {"imGrauPorAno", C, "popGrau por Ano"},
    {"imPassoDoSol", C, "popPasso do Sol"},
    {"imArcoSolar", C, "popArco Solar"},
    {"imNaibod", C, "popNaibod"},
    {"imComentarios", C, "popComentarios"},
    {"imConfiguracaoZodiaco", C, "popConfiguracao"},
    {"imTornarMapaNatal", C, "popTornarMapaNatal"},
    {"imTornarMapaPadrao", C, "popTornarMapaPadrao"},
    {"imArquivarMapa", C, "popGravarMapa"},
    {"imExcluirFato", C, "popExcluir Fato"},
    {"imExcluirAspecto", C, "popExcluir Aspecto"},
    {"imGraus", C, "Graus", "&"},
    {"imMinutos", C, "Minutos", "&"},
    {"LBDetLong", C, "Longitude"},
    {"LBDetDecl", C, "Declinacao"},
    {"LBDetAR", C, "Ascensao Reta"},
    {"LBDetLat", C, "Latitude"},
    {"LBDetCasa", C, "Casa"},
    {"LBDetElemento", C, "Elemento"},
    {"LBDetTriplicidade", C, "Triplicidade"},
    {"LBDetDignidade", C, "Dignidade"},
    {"LBDetRegencia", C, "Regencia"},
};

// There are thirteen keys. The span from techniqueTabKeys takes its length from this array, so
// adding a key here lengthens the span with no other change.
const char* const kTechniqueTabs[] = {"Radical",  "Primarias", "Secundarias", "Transitos",
                                      "Lunacoes", "Simbolica", "Diurnal",     "Sinodica",
                                      "Fatum",    "Pontos",    "Local Space", "Retificacao",
                                      "Senhores do tempo"};

// The first of the properties that the object has, declared or dynamic.
const char* writableProperty(const QObject& object, std::initializer_list<const char*> names) {
  // Tries the names in the order given and stops at the first hit, so an object with both "text"
  // and "title" gets "text". A declared property counts only when it is writable. An undeclared
  // name counts only if the object already has it as a dynamic property, so no new dynamic
  // property is ever created.
  for (const char* name : names) {
    const int i = object.metaObject()->indexOfProperty(name);
    if (i >= 0 ? object.metaObject()->property(i).isWritable()
               : object.dynamicPropertyNames().contains(name))
      return name;
  }
  // No candidate fits; applyCaptions counts this as a failure and skips the object.
  return nullptr;
}

// Hint and Window each try a single property. Caption, and any value outside the three, falls
// through to "text" and then "title".
const char* propertyFor(const QObject& object, CaptionTarget target) {
  switch (target) {
    case CaptionTarget::Hint:
      return writableProperty(object, {"toolTip"});
    case CaptionTarget::Window:
      return writableProperty(object, {"windowTitle"});
    case CaptionTarget::Caption:
      break;
  }
  return writableProperty(object, {"text", "title"});
}

}  // namespace

std::span<const Caption> launcherCaptions() { return kLauncher; }
std::span<const Caption> dataEntryCaptions() { return kDataEntry; }
std::span<const Caption> mainWindowCaptions() { return kMainWindow; }
std::span<const char* const> techniqueTabKeys() { return kTechniqueTabs; }

bool applyCaptions(QObject& root, std::span<const Caption> captions, const LanguageTable& texts) {
  // Stays true only while every entry finds at least one control and every found control takes the
  // value. A failure does not stop the loop.
  bool all = true;
  for (const Caption& c : captions) {
    const QString name = QString::fromLatin1(c.control);
    QList<QObject*> controls;
    // An empty name means the root alone. findChildren is kept out of that case because a search
    // for an empty name would match every child. The root is also included when its own object
    // name equals the entry's control.
    if (name.isEmpty() || root.objectName() == name) controls << &root;
    // findChildren searches the whole tree under root, not just direct children, so every object
    // with that name gets the caption.
    if (!name.isEmpty()) controls << root.findChildren<QObject*>(name);
    // No matching object counts as a failure; the entry then sets nothing and the loop goes on.
    if (controls.isEmpty()) all = false;
    // Control names are read as Latin-1, and prefix and suffix as UTF-8. For "acSinastria" the
    // value is the language text for "Sinastria" followed by "...".
    const QString value =
        QString::fromUtf8(c.prefix) + texts.text(c.key) + QString::fromUtf8(c.suffix);
    for (QObject* control : controls) {
      const char* property = propertyFor(*control, c.target);
      if (property == nullptr) {
        all = false;
        continue;
      }
      // setProperty() answers false for a dynamic property even when it sets it.
      const bool declared = control->metaObject()->indexOfProperty(property) >= 0;
      // Only a false answer for a declared property counts as a failure. A dynamic property that
      // writableProperty found is taken as set.
      if (!control->setProperty(property, value) && declared) all = false;
    }
  }
  return all;
}

}  // namespace velorin
