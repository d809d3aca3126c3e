/*
 * Reports the projects saved in the data folder; it awaits nothing, and co_return alone makes it a
 * coroutine.
 */
#include "cli/commands.hpp"
#include "cli/project_listing.hpp"
#include "cli/saved_projects.hpp"

namespace velmora::cli {

boost::asio::awaitable<CommandResult> runProjects(const CommandContext& context) {
  co_return Report{listProjects(readSavedProjects(context.environment.dataFolder), context.t)};
}

}  // namespace velmora::cli
