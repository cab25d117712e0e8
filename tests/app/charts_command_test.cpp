// velorin charts list / charts import and chart --stored, on a program folder of their own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"
#include "data/chart_database.h"
#include "data/import_fixtures.h"
#include "data/tables.h"

extern char** environ;

namespace velorin {
namespace {

using namespace velorin::testing;

// Starts the program with its standard output discarded.
pid_t spawn(const char* const* argv) {
  // File descriptor 1 is reopened on /dev/null in the child, so the child's output cannot fill a
  // pipe or mix with the test's.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so argv[0] must be a full path. The const_cast is needed
  // because the call takes char* const*. A failure returns pid 0, which callers assert against.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
    pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

struct Outcome {
  int code;
  std::string out, err;
};

class ChartsCommand : public ProgramFolder {
 protected:
  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  // A source folder with one legacy format A file.
  std::string source(const std::vector<LegacyARecord>& charts, const std::string& name) {
    const std::filesystem::path dir = path("source");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << legacyAFile(charts);
    return dir.string();
  }
};

// The assertions below read Maria's fields back as +15.03.1985 14:30:00, zone 03.00 W and LatD
// -23.55, shown as 23.33.00 S.
const std::vector<LegacyARecord> kCharts = {
    {"MARIA DA SILVA", "SAO PAULO. SP", 15, 3, 14, 30, 0, 1985, 300, -2355, 4663},
    {"JOAO DE SOUZA", "RECIFE. PE", 2, 8, 6, 5, 0, 1960, 300, -805, 3488}};

TEST_F(ChartsCommand, ImportListAndComputeAStoredChart) {
  const std::string folder = source(kCharts, "CLIENTES.MPP");
  // --lowercase turns the uppercase names into "Maria da Silva" and "São Paulo. SP", as checked
  // below.
  Outcome imported = run({"charts", "import", "--format", "a", folder, "--lowercase"});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(imported.out, "1 files converted\n2 charts converted\n");

  Outcome listed = run({"charts", "list", "--json"});
  ASSERT_EQ(listed.code, 0) << listed.err;
  const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(listed.out)).array();
  ASSERT_EQ(rows.size(), 2);
  // Maria is row 1 and João row 0, so the list is not in file order.
  const QJsonObject maria = rows[1].toObject();
  EXPECT_EQ(maria["Nome"].toString(), "Maria da Silva");
  EXPECT_EQ(maria["Local"].toString(), "São Paulo. SP");
  EXPECT_EQ(maria["Grupo"].toString(), "Clientes");
  EXPECT_TRUE(maria["Marca"].toBool());
  EXPECT_DOUBLE_EQ(maria["LatD"].toDouble(), -23.55);
  for (const char* key : {"CodMPP", "Marca", "Nome", "DJ", "Greg", "Fuso", "HorEspecial", "LatD",
                          "LongD", "Local", "CodId", "Historico", "Endereco", "Bairro", "CEP",
                          "Cidade", "Fone", "EMail", "Coment", "FlRetif", "Grupo"})
    EXPECT_TRUE(maria.contains(key)) << key;
  // The keys must be exactly the 21 listed: no more, no fewer.
  EXPECT_EQ(maria.size(), 21);

  Outcome table = run({"charts", "list", "--group", "Clientes"});
  // Without --json the list is tab-separated text.
  EXPECT_NE(table.out.find("Maria da Silva\t+15.03.1985\t14:30:00\t03.00 W\t23.33.00 S"),
            std::string::npos)
      << table.out;

  // The lookup ignores case.
  Outcome chart = run({"chart", "--stored", "maria da silva", "--json"});
  ASSERT_EQ(chart.code, 0) << chart.err;
  const QJsonObject natal = QJsonDocument::fromJson(QByteArray::fromStdString(chart.out)).object();
  EXPECT_EQ(natal["name"].toString(), "Maria da Silva");
  EXPECT_EQ(natal["dateText"].toString(), "+15.03.1985");
  EXPECT_EQ(natal["timeText"].toString(), "14:30:00");
  EXPECT_EQ(natal["zoneText"].toString(), "03.00 W");
  EXPECT_EQ(natal["latitudeText"].toString(), "23.33.00 S");
  // Technique options still apply.
  EXPECT_EQ(run({"chart", "--stored", "Maria da Silva", "--house-system", "3"}).code, 0);
}

// Every malformed command must exit with 2, write exactly one line to stderr and print nothing on
// stdout.
TEST_F(ChartsCommand, BadInputIsOneLineAndCodeTwo) {
  const std::string folder = source(kCharts, "X.MPP");
  const std::vector<std::vector<std::string>> cases = {
      {"charts"},
      {"charts", "remove"},
      {"charts", "list", "--group"},
      {"charts", "list", "--group", "Nenhum"},
      {"charts", "list", "--csv"},
      {"charts", "import", folder},
      {"charts", "import", "--format", "Z", folder},
      {"charts", "import", "--format", "A"},
      {"charts", "import", "--format", "A", folder + "/none"},
      {"charts", "import", "--format", "tarvo5", folder},
      {"charts", "import", "--format", "TARVO5", folder, "--lowercase"},
      {"charts", "import", "--format", "A", folder, folder},
      {"charts", "import", "--format", "A", path("_MPP").string()},
      {"charts", "import", "--format", "aaf", folder},
      {"charts", "import", "--format", "csv", folder + "/none.csv"},
      {"charts", "import", "--format", "csv", folder + "/X.MPP"},
      {"charts", "import", "--format", "aaf", folder + "/X.MPP", "--lowercase"},
      {"charts", "export", "--format", "A", folder + "/x.aaf"},
      {"charts", "export", "--format", "aaf"},
      {"charts", "export", "--format", "aaf", "--group", "Nenhum", folder + "/x.aaf"},
      {"charts", "export", "--format", "csv", folder},
      {"chart", "--stored", "Ninguém"},
      {"chart", "--stored"},
  };
  // This creates the chart folder before a file is copied into it, so importing from _MPP itself
  // is among the cases.
  run({"charts", "list"});  // makes the chart folder
  std::filesystem::copy_file(std::filesystem::path(folder) / "X.MPP", path("_MPP/X.MPP"));
  for (const auto& args : cases) {
    Outcome o = run(args);
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    EXPECT_EQ(o.code, 2) << joined << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << joined << o.err;
    EXPECT_TRUE(o.out.empty()) << joined;
  }
  // Format letters are accepted in either case, unlike the refused cases above, which the file has
  // checked to this point.
  EXPECT_EQ(run({"charts", "import", "--format", "A", folder}).code, 0);  // the name may be any case
  // A folder that is not there fails the write, with its reason, as a drawing's does.
  const Outcome nowhere = run({"charts", "export", "--format", "csv", folder + "/none/x.csv"});
  // A failed write exits with 1, not the 2 of bad input, and carries the system's reason.
  EXPECT_EQ(nowhere.code, 1);
  EXPECT_EQ(nowhere.err, "velorin: cannot write " + folder + "/none/x.csv: No such file or directory\n");
}

// An import killed at any moment leaves the table as it was or with every chart of the file,
// never a part; run to the end, it adds every chart once, and run again it adds none.
TEST_F(ChartsCommand, AnImportKilledAtAnyMomentLeavesNothingOrEverything) {
  std::vector<LegacyARecord> many;
  for (int i = 0; i < 20000; ++i)
    many.push_back({"NOME " + std::to_string(i), "LUGAR", 1 + i % 28, 1 + i % 12, i % 24, i % 60,
                    0, 1900 + i % 100, 300, -2000, 4500});
  const std::string folder = source(many, "MUITOS.MPP");
  const std::string home = this->home();
  const QString mapas = QString::fromStdString(path("_MPP/").string());
  const char* argv[] = {VELORIN_EXECUTABLE, "--home", home.c_str(), "charts", "import",
                        "--format", "A", folder.c_str(), nullptr};
  // Each count opens the table afresh, requires SQLite's integrity_check to report "ok", and
  // requires the group and the charts to be present or absent together.
  auto count = [&] {
    TaqMPP db;
    EXPECT_TRUE(db.open(mapas)) << db.lastError().toStdString();
    QSqlQuery q(db.mapas()->database());
    q.exec("PRAGMA integrity_check");
    EXPECT_TRUE(q.next() && q.value(0).toString() == "ok");
    // The file's group comes with its charts or not at all.
    EXPECT_EQ(db.groupNames().isEmpty(), db.chartCount() == 0) << db.groupNames().join(",").toStdString();
    return db.chartCount();
  };
  // How long a whole import takes here, then a fresh table.
  ASSERT_EQ(run({"charts", "list"}).code, 0);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(run({"charts", "import", "--format", "A", folder}).code, 0);
  // Adding 200 ms for start-up means the longest delay below still falls inside an import. For
  // example, a 1000 ms import gives whole = 1200 and delays of up to 960 ms.
  const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - start).count() + 200;  // + start-up
  ASSERT_EQ(count(), 20000);
  std::filesystem::remove_all(path("_MPP"));
  ASSERT_EQ(run({"charts", "list"}).code, 0);

  // The fixed seed makes the six kill delays the same on every run of the test.
  std::mt19937 rng(32);
  std::uniform_int_distribution<long> delay(0, whole * 4 / 5);
  int killed = 0;
  for (int attempt = 0; attempt < 6; ++attempt) {
    const pid_t pid = spawn(argv);
    ASSERT_NE(pid, 0);
    // The first kill lands at once, so that one is sure to cut the command short on a busy
    // machine too; the others at random moments of an import.
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt == 0 ? 0 : delay(rng)));
    // SIGKILL cannot be caught, so the import gets no chance to clean up. Only the way it writes
    // can keep the table whole.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that finished before the signal exits normally and is not counted.
    killed += WIFSIGNALED(status) ? 1 : 0;
    const int kept = count();
    EXPECT_TRUE(kept == 0 || kept == 20000) << "after a kill at attempt " << attempt << ": " << kept;
    if (kept == 20000) {  // it had finished: a fresh table for the next attempt
      std::filesystem::remove_all(path("_MPP"));
      ASSERT_EQ(run({"charts", "list"}).code, 0);
    }
  }
  EXPECT_GT(killed, 0);
  ASSERT_EQ(run({"charts", "import", "--format", "A", folder}).code, 0);
  EXPECT_EQ(count(), 20000);
  const Outcome again = run({"charts", "import", "--format", "A", folder});
  // A second full import recognises all 20000 charts and adds none.
  EXPECT_EQ(again.out, "1 files converted\n0 charts converted\n20000 charts already there\n");
  EXPECT_EQ(count(), 20000);
}

// AAF and CSV files on the command line: export, import elsewhere, import again.
TEST_F(ChartsCommand, ExchangeFilesGoOutAndComeBackOnce) {
  // The group stays CLIENTES here because --lowercase is not given, which is the name the export's
  // --group uses.
  ASSERT_EQ(run({"charts", "import", "--format", "A", source(kCharts, "CLIENTES.MPP")}).code, 0);
  for (const char* format : {"aaf", "csv"}) {
    const std::string file = path(std::string("all.") + format).string();
    const Outcome exported = run({"charts", "export", "--format", format, "--group", "CLIENTES", file});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out, "2 charts exported\n");
    const Outcome back = run({"charts", "import", "--format", format, file});
    ASSERT_EQ(back.code, 0) << back.err;
    // Importing the exported file into the same table adds nothing: both charts are recognised as
    // already there.
    EXPECT_EQ(back.out, "0 charts added, 2 already there, 0 refused\n");
  }
  std::ofstream(path("broken.aaf")) << "#A93:Ok,*,*,1.2.1990,10:00,L,P\n#B93:*,38n43,9w08,0hw00,0\n"
                                      "#A93:Bad,*,*,31.2.1990,10:00,L,P\n#B93:*,38n43,9w08,0hw00,0\n";
  const Outcome broken = run({"charts", "import", "--format", "AAF", path("broken.aaf").string()});
  ASSERT_EQ(broken.code, 0) << broken.err;
  EXPECT_EQ(broken.out, "1 charts added, 0 already there, 1 refused (line 3)\nline 3: bad date \"31.2.1990\"\n");
}

// Two programs importing into one chart folder at the same time: every chart of both arrives,
// and the groups they share are not doubled.
TEST_F(ChartsCommand, TwoProgramsImportingAtOnceLoseNoWrite) {
  // The chart folder exists before the two processes start.
  ASSERT_EQ(run({"charts", "list"}).code, 0);
  std::vector<std::string> folders;
  for (const char* name : {"one", "two"}) {
    std::vector<LegacyARecord> charts;
    // Each file has 1500 charts with distinct names, so both files together must give 3000 charts
    // and no duplicates. Both files are named COMUM.MPP, so they share one group.
    for (int i = 0; i < 1500; ++i)
      charts.push_back({std::string(name) + " " + std::to_string(i), "LUGAR", 1 + i % 28, 1, 12,
                        0, 0, 1950, 300, -2000, 4500});
    const std::filesystem::path dir = path(name);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "COMUM.MPP", std::ios::binary) << legacyAFile(charts);
    folders.push_back(dir.string());
  }
  const std::string home = this->home();
  std::vector<pid_t> pids;
  for (const std::string& folder : folders) {
    const char* argv[] = {VELORIN_EXECUTABLE, "--home", home.c_str(), "charts", "import",
                          "--format", "A", folder.c_str(), nullptr};
    const pid_t pid = spawn(argv);
    ASSERT_NE(pid, 0);
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Both imports must exit normally with 0; neither may fail on the other's lock.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  TaqMPP db;
  ASSERT_TRUE(db.open(QString::fromStdString(path("_MPP/").string())));
  EXPECT_EQ(db.chartCount(), 3000);
  // The shared group must appear once, holding all 3000 charts.
  EXPECT_EQ(db.groupNames(), QStringList{"COMUM"});
  EXPECT_EQ(db.charts(db.groupCodes()[0]).size(), 3000u);
}

}  // namespace
}  // namespace velorin
