#pragma once
// Aspects between two sets of points: the bodies of one chart against each other, against
// another chart, against the house cusps, or by house position. What counts as an aspect and
// how wide its orb is comes from the aspect context the technique chooses.
#include <array>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

// Aspect kinds 1..15 are separations in ecliptic longitude; kind 16 (kParallel) is the
// parallel of declination.
enum AspectKind : int {
  kConjunction = 1,
  kOpposition,
  kSextile,
  kSquare,
  kTrine,
  kQuincunx,
  kSemiSextile,
  kSemiSquare,
  kSesquiquadrate,
  kVigintile,
  kQuindecile,
  kDecile,
  kQuintile,
  kTredecile,
  kBiquintile,
};
// The exact angle of kind 1..15 in degrees; 0 for any other number.
double aspectAngle(int kind);

// The aspect contexts the chart computation chooses from.
inline constexpr int kContextNatal = 1;         // "Rad_Parceiro": natal and partner charts
inline constexpr int kContextMundane = 2;       // "Mundanos": by house position
inline constexpr int kContextCusps = 3;         // "Cuspides": bodies against the cusps
inline constexpr int kContextReturn = 4;        // "Rev": return charts
inline constexpr int kContextReturnNatal = 5;   // "RevolX": return against natal
inline constexpr int kContextSynastry = 7;      // "SinastX": synastry inter-aspects
inline constexpr int kContextComposite = 8;     // "Composto"
inline constexpr int kContextRelationship = 9;  // "Relac"
inline constexpr int kContextWorld = 10;        // "Mundial": lunations, ingresses, conjunctions
inline constexpr int kContextHarmonic = 12;     // "Harm"
inline constexpr int kContextDirections = 25;   // "MpDirecoes": direction charts
inline constexpr int kContextDirectionsX = 26;  // "DirecoesX": directions against natal

using BodyPercentages = std::array<int, kBodySlots>;  // bodies 1..32, % of the nominal orb

// A context as one computation uses it: its record and the body percentages in force.
struct ContextInUse {
  AspectContext record;
  BodyPercentages percent{};
};
// The record of context n and its percentages: "PorcentPlan" for the contexts that allow body
// percentages by default (1, 4, 9, 10, 25, 29), 100 for every body in all others. A number
// outside 1..29 gives an empty record that computes nothing.
ContextInUse contextOf(const AspectSettings& settings, int context);

// The aspects one computation looks for, built from a context record.
struct AspectList {
  struct Entry {
    double angle = 0;
    int kind = 0;
    double orb = 0;  // degrees
  };
  int count = 0;  // longitude aspects, in increasing kind number
  std::array<Entry, 15> entries{};
  bool parallel = false;
  double parallelOrb = 0;       // degrees
  bool usePercentages = false;  // the record allows body percentages and the user applies them
};
AspectList buildAspectList(const AspectContext& record);

// The parallel (kind 16) holds when two declinations are equal in size; it is a contra-parallel
// when they lie on opposite sides of the equator, told by which of the two readings, equal or
// opposite declinations, the pair stands nearer to.
bool contraParallel(double declinationA, double declinationB);

// One set of points by index 1..32: longitude, speed (degrees per day) and declination, and
// whether the point holds a position at all.
struct PointSet {
  BodyValues longitude{};
  BodyValues speed{};
  BodyValues declination{};
  std::array<bool, kBodySlots> computed{};
};
// The chart's bodies with their longitude, speed and declination.
PointSet bodyPoints(const ChartRecord& chart);

// Clears `table` and records, for rows 1..rows of `a` against columns 1..columns of `b`, the
// first aspect of the list whose orb covers the pair, its strength 0..5 and its orb in whole
// degrees (signed applying/separating when `applying`). Columns 0 means 32; counts are kept
// within 0..32. A point not computed takes part in no aspect.
void findAspects(bool applying, int rows, int columns, AspectTable& table, const PointSet& a,
                 const PointSet& b, const AspectList& list, const BodyPercentages& percent);

// chart.aspects: the chart's bodies against each other.
void chartAspects(int context, bool applying, int rows, int columns, ChartRecord& chart,
                  const AspectSettings& settings);
// chart.mundaneAspects: bodies 1..32 by house position, (house - 1) * 30 + housePosition * 30,
// with speed 1 and declination 0; no applying.
void mundaneAspects(int context, ChartRecord& chart, const AspectSettings& settings);
// chart.cuspAspects: cusps 1..12 (rows) against bodies 1..12 (columns), longitude only.
void cuspAspects(int context, ChartRecord& chart, const AspectSettings& settings);
// chart.interAspects: the chart's bodies (rows, with their motion) against the natal bodies
// (columns, held still).
void interAspects(int context, bool applying, int rows, int columns, const ChartRecord& natal,
                  ChartRecord& chart, const AspectSettings& settings);
// The same table for any two charts: `moving`'s bodies as rows, `still`'s as columns.
void interAspectTable(int context, bool applying, int rows, int columns, const ChartRecord& moving,
                      const ChartRecord& still, AspectTable& table, const AspectSettings& settings);

}  // namespace velorin
