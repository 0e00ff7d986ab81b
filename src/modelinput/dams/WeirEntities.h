#pragma once

#include <string>

namespace vld {

struct JobUpdate;
class clsSeries;

// The entities of a new time-controlled weir in a job's network files (the work directory's, held for
// the job), shared by the temporary dams and the dambreaks. owner is the class whose procedure names an
// unexpected failure: "Error " + number + " (" + description + ") in procedure " + owner + "." + the
// routine, returned in message with false.

// Writes the network.obi entity of a new object: OBID "id '" + id + "' ci '" + objectType + "'".
bool UpdateObiFile(JobUpdate& update, const std::string& owner, const std::string& id,
                   const std::string& objectType, std::string& message);

// Makes id (proposed, with its timestamp) unique against network.obi, writes the network.st STRU
// "id '" + id + "' nm '" + name + "'  ci '" + reachId + "' lc " + position and its OBID "VLD_WEIR".
// id holds the id used afterwards. A missing network.obi gives "File not exists: " + its path.
bool CreateDamInNetwork(JobUpdate& update, const std::string& owner, const std::string& name, std::string& id,
                        const std::string& reachId, double position, std::string& message);

// The data of a new weir: its struct.dat STRU, its struct.def STDS (crest level and width as given) and
// the CNTL of its time controller in control.def, whose table is crestTable, written as a PRN table to
// prnFile in the current directory first. objectName is the weir's name before its id ("Temporary dam
// object"), controllerName the controller's ("Time controller at dam").
struct WeirData {
    std::string id;
    std::string objectName;
    std::string controllerName;
    float crestLevel = 0;
    float crestWidth = 0;
    std::string prnFile;
};
bool CreateWeirData(JobUpdate& update, const std::string& owner, const WeirData& weir,
                    const clsSeries& crestTable, std::string& message);

}  // namespace vld
