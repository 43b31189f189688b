/*
 * Builds the log's paths from the platform's data folder, temp folder and separator.
 */
#include "log/log_location.h"

#include "files/files.h"

namespace Trelvo_counter2 {

LogLocation SystemLogLocation()
{
    const ProgramFolders folders = SystemProgramFolders();
    return LogLocationIn(folders.data, folders.temp, folders.separator);
}

} // namespace Trelvo_counter2
