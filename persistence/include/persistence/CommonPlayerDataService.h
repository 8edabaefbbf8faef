#pragma once

#include <persistence/CommonPlayerData.h>
#include <persistence/ICommonPlayerDataService.h>
#include <persistence/IDao.h>

#include <engine/di/Injection.h>

#include <optional>

namespace doorzone {

class CommonPlayerDataService final : public ICommonPlayerDataService<CommonPlayerData> {
  public:
    using Interfaces = engine::di::Interfaces<ICommonPlayerDataService<CommonPlayerData>>;
    using InjectCtor = engine::di::Ctor<IDao<CommonPlayerData>&>;

    explicit CommonPlayerDataService(IDao<CommonPlayerData>& dao) : _dao(dao) {}

    // Loads the record at the first call; a negative stored level reads as 0 (logged).
    CommonPlayerData& GetData() override;
    void Save(const CommonPlayerData& value) override;
    void Remove() override;

  private:
    // Held by reference and not owned, so the store must outlive this service.
    IDao<CommonPlayerData>& _dao;
    std::optional<CommonPlayerData> _data;
};

}  // namespace doorzone
