/*
 * Folds the host's error numbers into the few fixed numbers of ReturnCode, several to one where
 * the difference does not matter to a reader.
 */
#include "platform/system/return_code.h"

namespace quorvan::sys {

ReturnCode ReturnCodeOf(Status status)
{
    switch (status.Code()) {
    case 0: return ReturnCode::Ok;
    case ENOENT: return ReturnCode::FileNotFound;
    case ENOTDIR:
    case kErrorNoDrive: return ReturnCode::PathNotFound;
    case EMFILE:
    case ENFILE: return ReturnCode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS: return ReturnCode::AccessDenied;
    case EBADF: return ReturnCode::InvalidHandle;
    case ENOMEM: return ReturnCode::NotEnoughMemory;
    case EPIPE: return ReturnCode::BrokenPipe;
    case ENOSPC:
    case EDQUOT: return ReturnCode::DiskFull;
    case ENOEXEC: return ReturnCode::BadProgramFormat;
    case EBUSY: return ReturnCode::PipeBusy;
    case ESRCH:
    case ECHILD: return ReturnCode::NoSuchProcess;
    // kErrorAmbiguousName, kErrorSameFile and EXDEV end here too, so a caller that has to tell
    // them apart must keep the Status.
    default: return ReturnCode::GeneralFailure;
    }
}

} // namespace quorvan::sys
