#include "errors/error_state.h"

#include <new>
#include <stdexcept>

#include "errors/error_numbers.h"
#include "errors/program_error.h"

namespace dadarivo::errors {

ErrorState CaptureCurrentError(std::int32_t line) {
  ErrorState state;
  state.line = line;
  try {
    throw;
  } catch (const ProgramError& error) {
    state.number = error.number();
    state.description = error.description();
  } catch (const std::bad_alloc&) {
    state.number = number::kOutOfMemory;
    state.description = u"Out of memory";
  } catch (const std::out_of_range&) {
    state.number = number::kSubscriptOutOfRange;
    state.description = u"Subscript out of range";
  } catch (const std::overflow_error&) {
    state.number = number::kOverflow;
    state.description = u"Overflow";
  } catch (const std::exception& error) {
    state.number = number::kInternalError;
    state.description = u"Internal error: " + FromUtf8(error.what());
  } catch (...) {
    state.number = number::kInternalError;
    state.description = u"Internal error";
  }
  return state;
}

}  // namespace dadarivo::errors
