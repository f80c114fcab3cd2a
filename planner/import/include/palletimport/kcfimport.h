#pragma once
// The two roads of a line-coded text file (KCF) into the planner: the main
// window's Database item makes it the current analysis, and the Product Database
// window's KCF items store its products as rows (palletimport/kcfproductimport.h).

namespace planner {
class MainForm;
}

namespace palletimport {

// Chooses the file, reads and checks it, writes impKCF.KCF into the temporary
// folder and opens that as the analysis; any refusal ends it with the analysis
// as it was.
void ImportKcfAsAnalysis(planner::MainForm& window);
// Gives the main window's item its command.
void InstallKcfAnalysisImport();

} // namespace palletimport
