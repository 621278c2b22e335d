// Month-end work from the command line: one action (a rebuild, the average rate, a sheet's export or
// a printed report) run without the login window, through the same code the windows' buttons run.
#pragma once

#include <QStringList>

namespace batch {

// Exit statuses of a batch run.
enum Status {
    Done = 0,
    WrongArguments = 2, // with the usage text
    Refused = 3,        // a wrong login code, or an action the code's role may not run
    DatabaseError = 4,  // no connection, or the database refused the action
};

// True when the command line asks for a batch action rather than the windows: it holds
// "--help", or an option after the database and the server.
bool requested(int argc, char** argv);

// Runs the action the arguments name (the program's own name first) and answers the exit status.
// Messages go to standard error, in Russian; progress too when it is a terminal.
int run(const QStringList& arguments);

// The text "--help" prints.
QString usage();

} // namespace batch
