#pragma once
// The settings a chart computation reads: the technique settings (INI section "Técnica") and
// the aspect settings (section "Aspectos"). The core knows only these records and the source
// interface; the configuration store implements the source over V0.INI.
#include <array>
#include <string>
#include <string_view>

namespace velorin {

// Section "Técnica". Lists are 1-based (entry 0 unused), as the bodies, cusps and signs are.
struct TechniqueSettings {
  int chartHouseSystem = 9;     // "SCMapa": every chart but returns and the Fatum chart
  int returnHouseSystem = 9;    // "SCPrRev": returns (technique code 20)
  int proLunaHouseSystem = 9;   // "SCProLuna"
  int agePointHouseSystem = 3;  // "SCAgePoint"
  int fatumHouseSystem = 9;     // "SCFatum": the Fatum chart (technique code 69)
  int cuspInnerPercent = 40;    // "OrbeCI": share of each cusp orb that forms its inner zone
  std::array<int, 13> cuspOrbPercent{};  // "OrbeCsN": cusps 1..12, % of the preceding house
  int westernZodiac = 0;        // "ZodOc": zodiac mode with zodiac type 1
  int hinduZodiac = 8;          // "ZodH": zodiac mode with zodiac type 2
  int dashaYear = 0;            // "AnoDasha": the dasha year, 0 365.25 days, 1 365.2422, 2 360
  int indianChartStyle = 0;     // "EstiloIndiano": 0 North Indian (diamond), 1 South Indian
  bool grahaNames = false;      // "GrahaNomes": the grahas by two-letter names, not glyphs
  std::array<int, 33> elementWeight{};  // "PondElem": bodies 1..32
  std::array<int, 33> houseWeight{};    // "PondCasas": bodies 1..32
  std::array<int, 11> domicile1{};      // "Domif1": bodies 1..10, sign 1..12
  std::array<int, 11> domicile2{};      // "Domif2"
  std::array<int, 11> exaltation{};     // "Exalt": 0 for none
  bool meanNode = false;                // "No"
  bool helio = false;                   // "Helio"
  bool truePositions = false;           // "TruePos"
  bool topocentric = false;             // "Topocentrico"
  bool siderealReturns = false;         // "Rev_Siderea"
  int primaryKey = 0;  // "ChavePrim": primary directions' years, 0 Ptolemy, 1 Naibod, 2 solar arc
  bool arabicPartsByNight = false;  // "PtArabNoite": reverse the sect parts in a night chart
  // The time lords' variants, by their names in the file.
  std::string monthlyProfections = "equal";  // "MesesProfeccao": equal or solar
  std::string firdariaVariant = "standard";  // "VarianteFirdaria": standard or bonatti
  std::string firdariaYear = "365.25";       // "AnoFirdaria": 365.25 or 365.2422 days
  std::string releasingYear = "360";         // "AnoLiberacao": 360 or 365.25 days
};
TechniqueSettings defaultTechniqueSettings();

inline constexpr int kAspectKinds = 16;     // 1..15 longitude aspects, 16 the parallel
inline constexpr int kParallel = 16;
inline constexpr int kAspectContexts = 29;  // 1..29

// One aspect context: which kinds it offers and computes, their orbs, and the body percentages.
struct AspectContext {
  std::array<bool, kAspectKinds + 1> offered{};  // "Val_": kinds 1..16
  std::array<int, kAspectKinds + 1> orb{};       // "Orbe_": tenths of a degree, kinds 1..16
  int calc = 0;                 // "AspCalc_": bit k-1 for kind k, bit 15 the parallel
  bool percentAllowed = false;  // "PorcentVal_"
  bool percentUsed = false;     // "PorcentUser_"
};

struct AspectSettings {
  std::array<AspectContext, kAspectContexts + 1> contexts{};  // 1..29
  std::array<int, 33> bodyPercent{};                          // "PorcentPlan": bodies 1..32
};
AspectSettings defaultAspectSettings();
// "Rad_Parceiro", "Mundanos", ... : the key suffix of context 1..29; empty outside.
std::string_view aspectContextName(int context);

// Where the pipeline gets its settings at the start of every chart computation.
class ChartSettingsSource {
 public:
  virtual ~ChartSettingsSource() = default;
  virtual TechniqueSettings technique() = 0;
  virtual AspectSettings aspects() = 0;
};

// The built-in defaults, for tests and for a run without a configuration file.
class DefaultChartSettings : public ChartSettingsSource {
 public:
  TechniqueSettings technique() override { return defaultTechniqueSettings(); }
  AspectSettings aspects() override { return defaultAspectSettings(); }
};

}  // namespace velorin
