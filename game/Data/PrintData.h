#pragma once
#include <string>
#include <string_view>
#include <vector>

// A picture printer. Its two counters live in the save store under keys built from printerID;
// they are read and written through the store at once, never cached here.
struct PrintData {
  std::string printerID;  // ownership flag key, counter key stem, picture and icon names
  std::string printerName;
  int printPicCount = 0;     // pictures the printer has
  int printerPicLength = 0;  // a picture is printerPicLength x printerPicLength cells
  float printerTime = 0;     // seconds per cell when printing automatically
  int printerReward = 0;     // a finished picture pays MoneyPerTap x printerReward

  int GetPrintedCount() const;            // finished pictures
  void SetPrintedCount(int count) const;  // saved at once
  int GetPrintProgress() const;           // cells printed of the current picture
  void SetPrintProgress(int cells) const; // saved at once

  std::string PrintedCountKey() const;
  std::string PrintProgressKey() const;

  // The row of `rows` with that printerID, or nullptr.
  static const PrintData* Find(const std::vector<PrintData>& rows, std::string_view id);

  bool operator==(const PrintData&) const = default;
};
