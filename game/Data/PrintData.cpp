/*
 * Builds a printer's two save keys from its printerID and moves its counters through
 * DataController under them, passing 0 as the default when reading.
 */
#include "Data/PrintData.h"

#include "Controllers/DataController.h"
#include "Data/GameConstants.h"

std::string PrintData::PrintedCountKey() const {
  return printerID + std::string(GameConstants::kPrintedCountSuffix);
}

std::string PrintData::PrintProgressKey() const {
  return printerID + std::string(GameConstants::kPrintProgressSuffix);
}

int PrintData::GetPrintedCount() const { return DataController::Load(PrintedCountKey(), 0); }

void PrintData::SetPrintedCount(int count) const { DataController::Save(PrintedCountKey(), count); }

int PrintData::GetPrintProgress() const { return DataController::Load(PrintProgressKey(), 0); }

void PrintData::SetPrintProgress(int cells) const { DataController::Save(PrintProgressKey(), cells); }

// The first match wins. The pointer leads into `rows`, so it is valid only while that vector lives
// and is not reallocated.
const PrintData* PrintData::Find(const std::vector<PrintData>& rows, std::string_view id) {
  for (const PrintData& row : rows)
    if (row.printerID == id) return &row;
  return nullptr;
}
