#pragma once
// What an atlas list shows of the places of one name: each entry must be readable whole in the
// list's width, and those of the name are returned ("São Paulo  —  São Paulo, Brasil").
#include <gtest/gtest.h>

#include <QListWidget>
#include <QStringList>

namespace velorin {

inline QStringList placesNamed(const QListWidget& list, const QString& name) {
  QStringList named;
  for (int row = 0; row < list.count(); ++row) {
    const QString text = list.item(row)->text();
    EXPECT_LE(list.fontMetrics().horizontalAdvance(text), list.viewport()->width())
        << text.toStdString();
    if (text.startsWith(name + QStringLiteral("  \u2014  "))) named << text;
  }
  return named;
}

}  // namespace velorin
