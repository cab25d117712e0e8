#include "ui/accessible_texts.h"

#include <QWidget>

#include "data/language.h"

namespace velorin {

namespace {

const AccessibleText kDataEntry[] = {
    {"EDNome", "EntNome", "DescNome"},
    {"EDData", "EntData", "DescData"},
    {"CHBAC", "AcAntesCristo", "DescAC"},
    {"CHBGregoriano", "Gregoriano", "DescGregoriano"},
    {"EDHora", "EntHora", "DescHora"},
    {"EDLocal", "EntLocal", "DescLocal"},
    {"EDFuso", "EntFuso", "DescFuso"},
    {"CHBHorVerao", "Horario especial", "DescHorVerao"},
    {"EDLatitude", "Latitude", "DescLatitude"},
    {"EDLongitude", "Longitude", "DescLongitude"},
    {"BTHoraria", "Mapa de Agora", "DescAgora"},
    {"BTCidadePadrao", "AcCidadePadrao", "DescCidadePadrao"},
    {"BTPopup", "AcMenuMapas", "DescMenuMapas"},
    {"DB_GEntNome", "AcListaMapas", "DescListaMapas"},
    {"DB_GEntLocal", "AcListaLugares", "DescListaLugares"},
    {"LBAviso", "AcAviso", "DescAviso"},
    {"LBAvisoFuso", "AcAvisoFuso", "DescAvisoFuso"},
    {"BTOK", "Calcular", "DescCalcular"},
    {"BTSalvar", "Gravar", "DescGravar"},
    {"BTCancelar", "Cancelar", "DescCancelar"},
    {"BTAjuda", "Ajuda", "DescAjuda"},
};

const AccessibleText kFileMaintenance[] = {
    {"PCArquivos", "ManutencaoArquivos", "DescPaginas"},
    {"EDChaveMapas", "Chave de busca", "DescBuscaMapas"},
    {"DGMapas", "AcListaMapas", "DescGradeMapas"},
    {"EDData", "Data", "DescData"},
    {"CHBAC", "AcAntesCristo", "DescAC"},
    {"CHBGregoriano", "Gregoriano", "DescGregoriano"},
    {"EDHora", "Hora", "DescHora"},
    {"EDFuso", "Fuso", "DescFuso"},
    {"CHBHorEspecial", "Horario especial", "DescHorVerao"},
    {"EDLatitude", "Latitude", "DescLatitude"},
    {"EDLongitude", "Longitude", "DescLongitude"},
    {"EDLocal", "Local", "DescLugarMapa"},
    {"PNLocal", "AcListaLugares", "DescListaLugares"},
    {"CBXArquivo", "Identificador", "DescGrupo"},
    {"EDNovoArquivo", "NomeArquivo20", "DescNovoGrupo"},
    {"BTOkNovoArquivo", "imNovo arquivo", "DescOkNovoGrupo"},
    {"BTFusoAtlas", "FusoDoAtlas", "DescFusoAtlas"},
    {"EDEndereco", "Endereco", "DescContato"},
    {"EDBairro", "Bairro", "DescContato"},
    {"EDCEP", "CEP", "DescContato"},
    {"EDCidade", "Cidade", "DescContato"},
    {"EDFone", "Fone", "DescContato"},
    {"EDEMail", "e-mail", "DescContato"},
    {"PCNotas", "AcNotas", "DescNotas"},
    {"EDComent", "Comentarios", "DescNotas"},
    {"EDHistorico", "Historico", "DescNotas"},
    {"BTCancelar", "Fechar", "FecharDesc"},
    {"EDChaveAtlas", "Chave de busca", "DescBuscaAtlas"},
    {"DGAtlas", "AcListaLugares", "DescGradeAtlas"},
    {"CBXCategoria", "Categoria", "DescDadoAtlas"},
    {"EDEstAbrev", "Estado", "DescDadoAtlas"},
    {"EDEstExt", "Estado", "DescDadoAtlas"},
    {"EDPaisAbrev", "Pais", "DescDadoAtlas"},
    {"EDPaisExt", "Pais", "DescDadoAtlas"},
    {"EDFusoPadrao", "Padrao", "DescDadoAtlas"},
    {"EDLatAtlas", "Latitude", "DescDadoAtlas"},
    {"EDLongAtlas", "Longitude", "DescDadoAtlas"},
    {"EDInicioGreg", "Inicio Gregoriano", "DescDadoAtlas"},
    {"EDOrigem", "Origem dos arquivos", "DescOrigem"},
    {"BTProcurar", "Procurar", "DescProcurar"},
    {"CHBMinusculas", "ConverterMinusculas", "DescMinusculas"},
    {"BTConverter", "Converter", "DescConverter"},
    {"PBConversao", "Converter", "DescProgresso"},
    {"LBConvertidos", "Converter", "DescConvertidos"},
    {"CBXGrupoExportar", "ExportarMapas", "DescGrupoExportar"},
    {"BTExportar", "Exportar", "DescExportar"},
};

}  // namespace

QString spokenCaption(const QString& caption) {
  QString spoken = caption;
  spoken.remove('&');
  spoken = spoken.trimmed();
  while (spoken.endsWith(':') || spoken.endsWith('.') || spoken.endsWith(QChar(0x2026)))
    spoken.chop(1);
  return spoken.trimmed();
}

bool applyAccessibleTexts(QWidget& root, std::span<const AccessibleText> texts,
                          const LanguageTable& language) {
  bool all = true;
  for (const AccessibleText& t : texts) {
    const QList<QWidget*> controls = root.findChildren<QWidget*>(QString::fromLatin1(t.control));
    if (controls.isEmpty()) all = false;
    for (QWidget* control : controls) {
      control->setAccessibleName(spokenCaption(language.text(t.nameKey)));
      control->setAccessibleDescription(language.text(t.descriptionKey));
    }
  }
  return all;
}

std::span<const AccessibleText> dataEntryAccessibleTexts() { return kDataEntry; }
std::span<const AccessibleText> fileMaintenanceAccessibleTexts() { return kFileMaintenance; }

}  // namespace velorin
