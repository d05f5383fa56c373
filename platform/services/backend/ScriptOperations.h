#pragma once
// "runScript" {scriptName, scriptData}: runs a server script registered under that name as the
// caller's profile and answers {"response": <the script's response>, "success": true}. A refusal
// or a failure of the script rolls back everything it changed.

namespace services::backend {

class OperationTable;

class ScriptOperations {
 public:
  static void Register(OperationTable& table);
};

}  // namespace services::backend
