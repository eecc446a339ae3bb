// The unit of each result of the main window (prices are per warrant, theta and vega per
// share), as the tooltip of the result's label.
#pragma once

class QWidget;

// Gives every result label of the window its unit as tooltip.
void ShowResultUnits(QWidget& window);
