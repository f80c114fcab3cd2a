/*
 * Keeps the program's mode flags and reads or replaces letters in the wizard's option string,
 * whose positions count from 1.
 */
#include "calc/wizardoptions.h"

#include "loadrecords/records.h"

namespace calc {

ProgramModeFlags& programModeFlags()
{
    static ProgramModeFlags flags;
    return flags;
}

void SetDefaultWizardOptions()
{
    ProgramModeFlags& flags = programModeFlags();
    // Editing a truck keeps its own type and options.
    if (flags.WizardType == EditTruckWizard)
        return;
    flags.WizardType = LoadingComponentWizard;
    loadrecords::loadRecords().input.setWizardOptions(kDefaultWizardOptions);
}

char OptionAt(const std::string& options, int position)
{
    const auto at = static_cast<std::size_t>(position - 1);
    return position >= 1 && at < options.size() ? options[at] : ' ';
}

// Short strings are padded first so that replace has letters to overwrite; text running past
// position 12 is cut off.
std::string WithOption(std::string options, int position, const std::string& text)
{
    if (options.size() < 12)
        options.resize(12, ' ');
    options.replace(static_cast<std::size_t>(position - 1), text.size(), text);
    return options.substr(0, 12);
}

} // namespace calc
