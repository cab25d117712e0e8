#include "drawing/colour_schemes.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/table_schemas.h"
#include "data/tables.h"

namespace velorin {

tCoresZod defaultScheme(const QString& name) {
  tCoresZod s;
  s.name = name;
  s.screen.stops.count = 1;
  s.screen.stops.colour[1] = 0xC0C0C0;
  ColourSet& p = s.paper;
  p.houseLine = 0;
  p.cuspLabel = 0;
  p.signSymbol = 0x800000;
  p.signShadow = 0xFFFFFF;
  p.chartBackground = p.bodyBackground = p.aspectBackground = 0xFFFFFF;
  p.stops.count = 1;
  p.stops.colour[1] = 0xC0C0C0;
  return s;
}

ColourSet monochromeSet() {
  ColourSet m;
  m.bandType = 0;
  m.borderWidth = m.divisionWidth = m.houseLineWidth = 1;
  m.border = m.division = m.houseLine = m.cuspLabel = m.signSymbol = 0;
  m.signShadow = m.chartBackground = m.bodyBackground = m.aspectBackground = 0xFFFFFF;
  m.centralCircle = m.title = m.subtitle = 0xFFFFFF;
  m.colourCount = 0;
  m.stops.count = 0;
  m.stops.colour.fill(0xFFFFFF);
  return m;
}

void normaliseColourCount(ColourSet& s) {
  int n = s.colourCount;
  if (n == 0) return;  // a monochrome set stays monochrome
  switch (s.bandType) {
    case 0: n = 1; break;
    case 1: if (n >= 5 && n <= 11) n = 4; break;
    case 4: case 6: n = 2; break;
    case 5: case 7: if (n != 2 && n != 4 && n != 6 && n != 8) n = 2; break;
    default: break;
  }
  if (n < 1 || n > 12) {
    s.bandType = 0;
    n = 1;
  }
  s.colourCount = n;
}

ColourStops signColours(const ColourSet& s) {
  ColourStops out;
  int n = s.colourCount >= 1 && s.colourCount <= 12 ? s.colourCount : 1;
  for (int i = 1; i <= 12; ++i)
    out.colour[static_cast<std::size_t>(i)] = s.stops.colour[static_cast<std::size_t>((i - 1) % n + 1)];
  out.count = 12;
  out.colour[0] = out.colour[12];
  out.colour[13] = out.colour[1];
  return out;
}

namespace {

// Field values of one colour set in table order, with the prefix "T" or "P".
void readSet(const QSqlRecord& r, const QString& p, ColourSet& s) {
  auto i = [&](const char* name) { return r.value(p + name).toInt(); };
  s.bandType = i("Tipo");
  s.border = i("CBorda");
  s.borderWidth = i("LBorda");
  s.division = i("CDivSignos");
  s.divisionWidth = i("LDivSignos");
  s.houseLine = i("CCasas");
  s.houseLineWidth = i("LCasas");
  s.signSymbol = i("CSbSignos");
  s.signShadow = i("CSombraSbSignos");
  s.chartBackground = i("CFundoMapa");
  s.bodyBackground = i("CFundoPlanetas");
  s.aspectBackground = i("CFundoAspectos");
  s.centralCircle = i("CCirculoCentral");
  s.colourCount = i("TotCores");
  s.stops = ColourStops{};
  for (int k = 1; k <= 12; ++k)
    s.stops.colour[static_cast<std::size_t>(k)] = r.value(p + "Cor" + QString::number(k)).toInt();
  s.stops.count = s.colourCount;
  s.anchored = r.value(p + "FlZeroAsc").toInt() != 0;
  // The given colours expand to twelve by the count rule of the band type.
  if (s.colourCount != 12) {
    normaliseColourCount(s);
    ColourStops twelve = signColours(s);
    for (int k = 1; k <= 12; ++k) s.stops.colour[static_cast<std::size_t>(k)] = twelve.colour[static_cast<std::size_t>(k)];
    s.stops.count = s.colourCount;
  }
  s.stops.colour[0] = s.stops.colour[13] = kNoColour;
}

void bindSet(QVariantList& values, const ColourSet& s) {
  values << s.bandType << s.border << s.borderWidth << s.division << s.divisionWidth
         << s.houseLine << s.houseLineWidth << s.signSymbol << s.signShadow << s.chartBackground
         << s.bodyBackground << s.aspectBackground << s.centralCircle << s.colourCount;
  for (int k = 1; k <= 12; ++k) values << s.stops.colour[static_cast<std::size_t>(k)];
  values << (s.anchored ? 1 : 0);
}

tCoresZod fromRecord(const QSqlRecord& r) {
  tCoresZod s;
  s.code = r.value("CodZod").toInt();
  s.name = r.value("Nome").toString();
  readSet(r, "T", s.screen);
  readSet(r, "P", s.paper);
  s.paper.title = r.value("CTitulos").toInt();
  s.paper.subtitle = r.value("CSubtitulos").toInt();
  s.screen.cuspLabel = r.value("TCCusp").toInt();
  s.paper.cuspLabel = r.value("PCCusp").toInt();
  return s;
}

}  // namespace

TaqZOD::TaqZOD() = default;
TaqZOD::~TaqZOD() = default;

bool TaqZOD::AbreZOD(const QString& folder) {
  const QString path = QDir(folder).filePath(zodSchema().fileName);
  file_ = std::make_unique<TableFile>(path);
  if (!file_->isOpen()) {
    file_.reset();
    return false;
  }
  QString error;
  return createTable(path, zodSchema(), &error);
}

void TaqZOD::FechaZOD() { file_.reset(); }

bool TaqZOD::ForcaGravacao() { return isOpen() && file_->exec("PRAGMA wal_checkpoint"); }

bool TaqZOD::isOpen() const { return file_ && file_->isOpen(); }

tCoresZod TaqZOD::load(int code) {
  if (!isOpen()) return defaultScheme("Cinza Base");
  QSqlQuery q(file_->database());
  q.prepare("SELECT * FROM Zod WHERE CodZod = ?");
  q.addBindValue(code);
  if (q.exec() && q.next()) return fromRecord(q.record());
  QSqlQuery first(file_->database());
  if (first.exec("SELECT * FROM Zod ORDER BY Nome LIMIT 1") && first.next())
    return fromRecord(first.record());
  // An empty table is repaired with the built-in scheme.
  tCoresZod base = defaultScheme("Cinza Base");
  base.code = store(base);
  return base;
}

tCoresZod TaqZOD::loadByName(const QString& name) {
  if (!isOpen()) return defaultScheme("Cinza Base");
  QSqlQuery q(file_->database());
  q.prepare("SELECT CodZod FROM Zod WHERE Nome = ? COLLATE NOCASE");
  q.addBindValue(name);
  return load(q.exec() && q.next() ? q.value(0).toInt() : -1);
}

int TaqZOD::store(tCoresZod s) {
  if (!isOpen()) return 0;
  QVariantList values;
  values << s.name.left(30);
  bindSet(values, s.screen);
  bindSet(values, s.paper);
  values << s.paper.title << s.paper.subtitle << s.screen.cuspLabel << s.paper.cuspLabel;
  QStringList names, marks;
  for (std::size_t i = 1; i < zodSchema().fields.size(); ++i) {
    names << "\"" + zodSchema().fields[i].name + "\"";
    marks << "?";
  }
  QSqlDatabase db = file_->database();
  db.transaction();
  bool ok;
  if (s.code > 0) {
    QStringList assignments;
    for (const QString& n : names) assignments << n + " = ?";
    values << s.code;
    ok = file_->exec("UPDATE Zod SET " + assignments.join(", ") + " WHERE CodZod = ?", values);
  } else {
    ok = file_->exec("INSERT INTO Zod (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
  }
  int code = s.code;
  if (ok && code <= 0) {
    QSqlQuery q(db);
    ok = q.exec("SELECT last_insert_rowid()") && q.next();
    code = ok ? q.value(0).toInt() : 0;
  }
  if (ok) ok = db.commit();
  if (!ok) {
    db.rollback();
    return 0;
  }
  return code;
}

bool TaqZOD::remove(int code) {
  return isOpen() && file_->exec("DELETE FROM Zod WHERE CodZod = ?", {code});
}

std::vector<std::pair<int, QString>> TaqZOD::names() const {
  std::vector<std::pair<int, QString>> out;
  if (!isOpen()) return out;
  QSqlQuery q(file_->database());
  if (q.exec("SELECT CodZod, Nome FROM Zod ORDER BY Nome"))
    while (q.next()) out.emplace_back(q.value(0).toInt(), q.value(1).toString());
  return out;
}

}  // namespace velorin
