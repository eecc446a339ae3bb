// The one settings file the whole process reads and writes, and how it is read and written.
// The application binds the path once at start-up (see SettingsLocation.h); tests bind it to
// a file of their own.
#pragma once

#include <string>

#include "BookLock.h"
#include "FileResult.h"
#include "ProfileDocument.h"

// seedPath: a file read in the bound one's place while the bound one does not exist (the file
// beside the executable, for a book kept in the user's folder). It is never written. Binding
// a path gives up the claim on the one before.
void SetProfileFilePath(const std::string& path, const std::string& seedPath = {});

// Claims the bound file for this process (BookLock.h), `contact` written for a second program.
// From then on the bound file is written only while this process holds its lock: a save that
// cannot take it fails and writes nothing (EBUSY while another program holds it). A file whose
// folder does not exist yet (the user's folder before the first save) or cannot be written is
// claimed by the first save that can.
BookLockResult ClaimProfileFile(const std::string& contact);
// The claim's lock (its holder's contact, its path); null while nothing is claimed.
const CBookLock* ProfileFileLock();
const std::string& GetProfileFilePath();

// Reads a settings file into `document`. A file that does not exist is an empty document and
// no error; any other failure leaves `document` empty and says why (EILSEQ: the file is in no
// encoding the program reads).
FileResult ReadProfileFile(const std::string& path, CProfileDocument& document);

// The file ReadBoundProfileFile reads: the seed while the bound file does not exist, else the
// bound file.
const std::string& BoundReadPath();
bool IsReadingSeed();

// Reads the bound file, or the seed while the bound file does not exist; a failure says why
// (BoundReadPath names the file).
FileResult ReadBoundProfileFile(CProfileDocument& document);

// Replaces the file with the document in one step (ReplaceFile.h); the bound file of the
// user's folder gets its folders made first.
FileResult WriteProfileFile(const std::string& path, const CProfileDocument& document);
