// Racks as pictures made of cells: a frame with shelves stacked from the top, side by side on their route's sheet.
#pragma once

#include "outputs/workbook/WB.Rack.Shelves.h"

#include <memory>

class TRack {
public:
    TRack(TNodeRoute route, std::string name) : Route(route), Name(std::move(name)) {}

    // Each gives the rack's shelf of its kind with that number. A new one goes to the bottom of the stack.
    TShelf12Drawer& Get12DrawerShelf(std::int64_t number); // a new one brings its slack shelf
    TShelfFOMS& GetFOMSShelf(std::int64_t number);
    TShelfFACT& GetFACTShelf(std::int64_t number);
    TShelfOFTP3F& GetOFTP3FShelf(std::int64_t number);
    TShelfOFTP4F& GetOFTP4FShelf(std::int64_t number);

    // Shelves that do not fit the frame run on over its footer.
    void Draw(TWorksheet& sheet, int column) const;

    const TNodeRoute Route;
    const std::string Name;

private:
    template <class T>
    T& AddShelf(std::int64_t number);
    template <class T>
    T& GetShelf(std::int64_t number);

    std::vector<std::unique_ptr<TBaseShelf>> Shelves;
};

class TRackList {
public:
    // By its exact name.
    TRack* FindRack(const std::string& name);
    TRack& AddRack(TNodeRoute route, const std::string& name);

    // Adds a sheet for each route that has racks, and draws them there in the order in which they were added.
    TStatus WriteRouteSheets(TWorkbook& workbook) const;

private:
    std::deque<TRack> Racks;
};
