// The report window as the Check menu's reports fill it.
#include "U_checks.h"

#include "Controls.h"
#include "U_df_stats.h"
#include "U_stat.h"

void BeginReport()
{
    statform->Memo1->Clear();
}

void ReportLines(const TStringList& Lines)
{
    for (const std::string& line : Lines)
        statform->Memo1->Add(line);
}

void EndReport(bool Modal)
{
    if (!Modal) {
        statform->show();
        return;
    }
    // A window left open by a non-modal report becomes modal only when shown anew.
    if (statform->isVisible())
        statform->hide();
    statform->exec();
}

void ShowReport(const TStringList& Lines, bool Modal)
{
    BeginReport();
    ReportLines(Lines);
    EndReport(Modal);
}

std::string Num(int n)
{
    return std::to_string(n);
}

const Acounty& County(int n)
{
    return Counties[std::size_t(n)];
}

std::string ReportCountyName(int Domain)
{
    if (Domain < 0 || Domain >= CountyRecords)
        return {};
    return Counties[std::size_t(Domain)].Name;
}
