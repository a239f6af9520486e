#pragma once
// Series of charts: building a series entry (two for the curve kinds 8-10)
// from its kind and texts, reading a series' data from its cells, and the
// refreshes that follow the cells. Charts are passed by their index in
// Charts; nothing here fires an event.
#include <string>
#include <vector>

#include "report/content/chart_model.h"

namespace tabulon {

// Appends the entry (with its marker entry for kinds 8-10) and its series
// objects to the chart; false, and nothing appended, when the kind is not
// 1-10 or the texts do not parse.
bool BuildChartSeries(TTabulon& report, TChartData& chart, int kind, std::string sign,
                      std::string data, const std::vector<int>& cols, const std::vector<int>& rows);

// The data text of the cells' pairs, and the sign text with their count:
// pairs with a cell outside the grid or a first value that is no number are
// left out, and so is a second value that is no number unless the kind
// takes labels (2, 3, 6) or is an area (4).
void SeriesDataFromCells(const TTabulon& report, int kind, const std::vector<int>& cols,
                         const std::vector<int>& rows, std::string& sign, std::string& data);

// Re-reads every cell-bound series of the chart and rebuilds all its
// series; RefreshChartForCell only when some entry reads the 0-based cell,
// re-reading those entries only.
void RefreshChart(TTabulon& report, size_t chart);
void RefreshChartForCell(TTabulon& report, size_t chart, int col, int row);
// The content seam's RefreshChartsForCell: every chart.
void RefreshChartsForCell(TTabulon& report, int col, int row);

// Frees the series of entries [from, to) and removes them.
void RemoveSeriesEntries(TChartData& chart, size_t from, size_t to);
// The entry of the 1-based series index among entries with a kind; -1 none.
int SeriesEntryIndex(const TChartData& chart, int index);
// A pending point of this chart no longer means anything.
void DiscardPendingPoint(TTabulon& report, const TChartData& chart);
// Deletes the chart at `index` of Charts with its series and window.
void FreeChartAt(TTabulon& report, size_t index);

}  // namespace tabulon
